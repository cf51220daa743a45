/*
 * Lets a shell fall once it has touched something, and ends it after too many contacts.
 */
#include "projectiles/launcher_projectile.h"

namespace Brennik::Tolvik {

REGISTER(LauncherProjectile)

void LauncherProjectile::OnContactBegin(const Collision& collision) {
    if (Time::Now() >= countsAgainAt) {
        countsAgainAt = Time::Now() + retriggerWaitTime;
        // With a limit of 3, the fourth counted contact destroys the shell.
        if (++hits > maxHitsBeforeDestroyed) Destroy(Owner());
    }
    body->SetGravity(true);
    AbstractProjectile::OnContactBegin(collision);
}

bool LauncherProjectile::OnHitSoftbody(const JellyCollisionData&) {
    Bounce();
    return true;
}

}  // namespace Brennik::Tolvik
