#pragma once

#include "props/spawners/targets/target_spawner.h"
#include "support/shooting_range.h"

namespace Brennik::Tolvik {

/// A shot of the revolver's strength along x.
inline DamageData ShotAt(Vec3 point, HitType type = HitType::Valid) {
    DamageData shot;
    shot.Damage = 20;
    shot.Force = 2500;
    shot.Direction = Axis::Right;
    shot.HitPoint = point;
    shot.HitNormal = Axis::Left;
    shot.HitType = type;
    return shot;
}

inline void Shoot(Ref<SpawnTarget> target, int times = 1) {
    for (int i = 0; i < times; ++i) target->TakeDamage(ShotAt(target->Position()));
}

/// A shooting range with the shard pools.
class TargetFixture : public ShootingRange {
protected:
    TargetFixture() { RunFrames(); }

    /// Activates the first spawner of a level written in place, and lists what that adds.
    Ref<ITargetSpawner> Begin(std::string_view yaml) {
        level = Spawn(yaml);
        const Ref<ITargetSpawner> spawner = level->GetInChildren<ITargetSpawner>();
        added.clear();
        spawner->OnItemAdded.Add(this, [this](Ref<SpawnTarget> item) { added.push_back(item); });
        spawner->Activate();
        return spawner;
    }

    void End() {
        Destroy(level);
        RunFrames();
    }

    static void AddFloor() {
        Spawn("{layer: Ground, components: {Collider: {size: [80, 1, 80], center: [0, -0.5, 0]}, StaticProp: {}}}");
    }

    const Ref<Object> pools = Spawn("{extends: targets/shard_pools}");
    Ref<Object> level;
    std::vector<Ref<SpawnTarget>> added;
};

}  // namespace Brennik::Tolvik
