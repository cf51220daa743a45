#pragma once

#include "props/spawners/targets/target_spawner.h"

namespace Brennik::Tolvik {

/// Makes the spawners at and below its object look like one: it passes orders down, and events and sums up.
class SpawnGroup : public Component, public ITargetSpawner {
public:
    void OnCreate() override;

    bool IsActive() const override { return false; }
    void Activate() override { ForAll(&AbstractTargetSpawner::Activate); }
    Ref<SpawnTarget> Spawn() override { return nullptr; }
    void Deactivate() override { ForAll(&AbstractTargetSpawner::Deactivate); }
    void Teardown() override { ForAll(&AbstractTargetSpawner::Teardown); }
    void Reset() override { ForAll(&AbstractTargetSpawner::Reset); }
    Ref<SpawnTarget> FirstTarget() const override;
    void SetSpawnerPosition(Vec3 position) override;

    int RemainingTargets() const override { return Sum(&AbstractTargetSpawner::RemainingTargets); }
    int ItemCount() const override { return Sum(&AbstractTargetSpawner::ItemCount); }
    int InvalidHits() const override { return Sum(&AbstractTargetSpawner::InvalidHits); }
    int ValidHits() const override { return Sum(&AbstractTargetSpawner::ValidHits); }
    int Points() const override { return Sum(&AbstractTargetSpawner::Points); }
    bool Expired() const override;

private:
    void ForAll(void (AbstractTargetSpawner::*operation)());
    int Sum(int (AbstractTargetSpawner::*counter)() const) const;

    std::vector<Ref<AbstractTargetSpawner>> spawners;  // those of inner groups too, and not the groups themselves
};

}  // namespace Brennik::Tolvik
