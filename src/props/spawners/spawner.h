#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Puts items into a level while it is active.
template <class T>
class ISpawner {
public:
    virtual ~ISpawner() = default;

    virtual bool IsActive() const = 0;
    virtual void Activate() = 0;
    /// None while inactive.
    virtual Ref<T> Spawn() = 0;
    virtual void Deactivate() = 0;
    /// Deactivates it and removes all that it has spawned.
    virtual void Teardown() = 0;
    /// The first item that it spawned, or none.
    virtual Ref<T> FirstTarget() const = 0;
    virtual void SetSpawnerPosition(Vec3 position) = 0;
};

/// A spawner's bookkeeping; what is made, and when, is up to its hooks.
template <class T>
class AbstractSpawner : public Component, public virtual ISpawner<T> {
public:
    bool IsActive() const override { return isActive; }

    void Activate() override {
        if (!std::exchange(isActive, true)) OnActivated();
    }

    Ref<T> Spawn() override {
        const Ref<T> item = isActive ? CreateItem() : nullptr;
        if (!item) return nullptr;
        AddSpawnedItem(item);
        ItemAdded(item);
        return item;
    }

    void Deactivate() override {
        if (std::exchange(isActive, false)) OnDeactivated();
    }

    void Teardown() override {
        Deactivate();
        OnTeardown();
        for (const Ref<T>& item : std::vector(spawnedItems)) {
            if (item) ItemRemoved(item);
        }
        spawnedItems.clear();
    }

    Ref<T> FirstTarget() const override { return spawnedItems.empty() ? nullptr : spawnedItems.front(); }
    void SetSpawnerPosition(Vec3 position) override { object->SetPosition(position); }

protected:
    virtual void OnActivated() = 0;
    /// None spawns nothing.
    virtual Ref<T> CreateItem() = 0;
    virtual void ItemAdded(Ref<T> item) = 0;
    /// Only for an item that still exists.
    virtual void ItemRemoved(Ref<T> item) = 0;
    virtual void OnDeactivated() {}
    virtual void OnTeardown() {}

    /// In spawn order, since the last tear-down.
    const std::vector<Ref<T>>& SpawnedItems() const { return spawnedItems; }
    /// For an item that it takes over instead of creating it.
    void AddSpawnedItem(Ref<T> item) { spawnedItems.push_back(item); }

private:
    std::vector<Ref<T>> spawnedItems;
    bool isActive = false;
};

}  // namespace Brennik::Tolvik
