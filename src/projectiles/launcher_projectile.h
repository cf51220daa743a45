#pragma once

#include "projectiles/abstract_projectile.h"

namespace Brennik::Tolvik {

/// A solid shell that bounces off whatever it meets, a few times.
class LauncherProjectile : public AbstractProjectile {
public:
    void OnContactBegin(const Collision& collision) override;

private:
    bool OnHitSoftbody(const JellyCollisionData&) override;

    float retriggerWaitTime = 0.25f;  // contacts this close together count as one
    int maxHitsBeforeDestroyed = 3;

    int hits = 0;
    float countsAgainAt = 0;

    REFLECT(LauncherProjectile, AbstractProjectile, retriggerWaitTime, maxHitsBeforeDestroyed)
};

}  // namespace Brennik::Tolvik
