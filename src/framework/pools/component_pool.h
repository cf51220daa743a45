#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Brennik::Pools {

/// The part of a pool that doesn't depend on its items' type.
class PoolBase : public Component {
public:
    void OnCreate() override;

    /// Shuffles the templates and makes `prewarm` items.
    virtual void Initialize();
    void Increase(int amount);

    const std::string& Identifier() const { return Name(); }
    const std::vector<Template>& GetAssets() const { return templates; }
    void SetAssets(std::vector<Template> assets) { templates = std::move(assets); }
    int FreeCount() const { return int(freeItems.size()); }

protected:
    /// An inactive copy of the next template, under the pool; none when it has no templates.
    Ref<Object> InstantiateNext();
    /// None when no item could be made.
    Ref<Component> TakeFree();
    bool IsFree(Ref<Component> item) const;
    void AddFree(Ref<Component> item) { freeItems.push_back(item); }

    std::vector<Template> templates;
    bool autoInitialize = false;
    int prewarm = 2;

private:
    virtual Ref<Component> MakeItem() = 0;

    std::vector<Ref<Component>> freeItems;
    size_t templateIndex = 0;

    REFLECT(PoolBase, Component, templates, autoInitialize, prewarm)
};

/// Lends out ready-made copies of its `templates` and takes them back, so that nothing is built during play.
template <class T>
class ComponentPool : public PoolBase {
public:
    /// The item that has been free for longest. The pool grows when it has none.
    Ref<T> Fetch() {
        const Ref<T> item = TakeFree().template As<T>();
        if (item) OnFetch(item);
        return item;
    }

    /// Harmless twice, and for an item that was destroyed.
    void Return(Ref<T> item) {
        if (!item || IsFree(item)) return;
        AddFree(item);
        OnReturn(item);
    }

protected:
    virtual Ref<T> CreateItem() {
        const Ref<Object> copy = InstantiateNext();
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    virtual void OnFetch(Ref<T> item) { item->Owner()->SetActive(true); }
    virtual void OnReturn(Ref<T> item) {
        item->Owner()->SetActive(false);
        item->Owner()->SetParent(Owner());
    }

private:
    Ref<Component> MakeItem() final { return CreateItem(); }
};

}  // namespace Brennik::Pools
