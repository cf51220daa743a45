#pragma once

#include "props/spawners/spawner.h"
#include "props/targets/spawn_target.h"

namespace Brennik::Tolvik {

/// The counters that a mission's conditions read.
class ISpawnedItemInfoProvider {
public:
    virtual ~ISpawnedItemInfoProvider() = default;

    /// Those still to come and those still in play.
    virtual int RemainingTargets() const = 0;
    virtual int ItemCount() const = 0;
    virtual int InvalidHits() const = 0;
    virtual int ValidHits() const = 0;
    virtual bool Expired() const = 0;
    virtual int Points() const = 0;
};

/// Puts targets into a level, and tells what becomes of them.
class ITargetSpawner : public virtual ISpawner<SpawnTarget>, public ISpawnedItemInfoProvider {
public:
    /// Zeroes the counters and resets the targets that it has spawned.
    virtual void Reset() = 0;

    Event<Ref<SpawnTarget>> OnItemAdded;
    Event<Ref<SpawnTarget>> OnItemRemoved;
    Event<Ref<SpawnTarget>> OnItemOutOfPlay;
};

/// A target spawner's counting. Groups are not of this kind, so a search for it finds each spawner once.
class AbstractTargetSpawner : public AbstractSpawner<SpawnTarget>, public ITargetSpawner {
public:
    void Reset() override;

    int RemainingTargets() const override;
    int ItemCount() const override { return int(SpawnedItems().size()); }
    int InvalidHits() const override { return invalidHits; }
    int ValidHits() const override { return validHits; }
    bool Expired() const override { return false; }
    int Points() const override { return points; }

    void OnGizmosSelected() override;

protected:
    virtual int GetTotalNumberOfItemsToSpawn() const = 0;
    virtual void OnTargetAdded(Ref<SpawnTarget>) {}
    /// Destroys it. A spawner that only borrows its targets says otherwise.
    virtual void OnTargetRemoved(Ref<SpawnTarget> item) { Destroy(item->Owner()); }
    virtual void OnReset() {}

    void ItemAdded(Ref<SpawnTarget> item) final;
    void ItemRemoved(Ref<SpawnTarget> item) final;

    /// A copy as its child, at that place and turned like the template.
    Ref<SpawnTarget> CreateAt(const Template& original, Vec3 position) const;
    /// The same at the target's height above the spawner, or else exactly in the spawner's pose.
    Ref<SpawnTarget> CreateHere(const Template& original, bool inheritTransform) const;
    /// Where a copy of that template belongs.
    Vec3 PointAbove(const Template& original) const;

private:
    void OnHit(const TargetHitData& hit);

    int invalidHits = 0;
    int validHits = 0;
    int points = 0;
};

/// A spawner that follows a routine for as long as it is active, from its beginning each time.
class AbstractSequenceTargetSpawner : public AbstractTargetSpawner {
public:
    /// Clears away what it has spawned and starts afresh.
    void Restart();

protected:
    virtual Routine Sequence() = 0;

    void OnActivated() override { sequence = Start(Sequence()); }
    void OnDeactivated() override { sequence.Stop(); }

private:
    RoutineHandle sequence;
};

/// Spawns nothing.
class StubTargetSpawner : public AbstractTargetSpawner {
protected:
    void OnActivated() override {}
    Ref<SpawnTarget> CreateItem() override { return nullptr; }
    int GetTotalNumberOfItemsToSpawn() const override { return 0; }
};

}  // namespace Brennik::Tolvik
