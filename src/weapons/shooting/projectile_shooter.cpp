/*
 * Turns one shot into a volley of separate projectiles. Shoot picks a rotation for each bullet and
 * hands it to Launch, which spawns it at the barrel end, lists it as active and starts it.
 * OnProjectileDestroyed takes it off the list again, so ActiveProjectiles follows the bullets in
 * flight.
 */
#include "weapons/shooting/projectile_shooter.h"

#include "engine/core/random.h"

namespace Brennik::Tolvik {
namespace {

// A volley this large gets a few more bullets, thrown to the sides.
constexpr int wideVolley = 8;
constexpr int sideBullets = 4;

/// The one bullet of a volley that counts for the hit statistics.
int DeterminePrimaryBullet(int numberOfBullets) { return RoundToInt(numberOfBullets * 0.5); }

}  // namespace

void ProjectileShooter::Shoot(const ProjectileData& projectileData, DamageData damageData) {
    const int count = projectileData.numberOfProjectiles;
    for (int i = 0; i < count; ++i) {
        damageData.IsPrimary = i == DeterminePrimaryBullet(count);
        Launch(CalculateProjectileAngle(projectileData.angle, count, i, false), projectileData, damageData);
    }
    // A volley of 7 is complete here, while one of 8 sends 4 more, so 12 in all.
    if (count < wideVolley) return;

    damageData.IsPrimary = false;
    for (int i = 0; i < sideBullets; ++i) {
        Launch(CalculateProjectileAngle(projectileData.angle, sideBullets, i, true), projectileData, damageData);
    }
}

void ProjectileShooter::Launch(Quat rotation, const ProjectileData& projectileData, const DamageData& damageData) {
    const auto bullet =
        Instantiate<IProjectile>(projectile, CalculateProjectileOffset(projectileData.offset), rotation);
    // Subscribed and listed before Initiate, so that a bullet which ends during that call is
    // already there to be taken off.
    bullet->OnDestroyed.Add(this, &ProjectileShooter::OnProjectileDestroyed);
    activeProjectiles.push_back(bullet);
    bullet->Initiate(projectileData, damageData, Random::Range(1.0f, projectileData.maxProjectileVelocityDifference));
}

Vec3 ProjectileShooter::CalculateProjectileOffset(float offset) const {
    return barrelEnd->Position() + Axis::Up * Random::Range(-offset, offset);
}

Quat ProjectileShooter::CalculateProjectileAngle(float angle, int numberOfBullets, int currentBullet,
                                                 bool spread) const {
    // An angle of 40 and 4 bullets give slices of 10; with a Random::Value of 0.5, bullet 2 turns
    // by 25.
    const float slice = angle / float(numberOfBullets);
    Quat turn = AngleAxis(slice * (float(currentBullet) + Random::Value()), -barrelEnd->Right());
    if (spread) {
        // Bullets 0 and 1 go to one side, 2 and 3 to the other.
        const float side = currentBullet < sideBullets / 2 ? 1 : -1;
        turn *= AngleAxis(side * Random::Range(slice / 3, slice), barrelEnd->Up());
    }
    return turn * barrelEnd->Rotation();
}

void ProjectileShooter::CleanUp() {
    for (const Ref<IProjectile>& bullet : activeProjectiles) {
        if (bullet) Destroy(bullet->SceneObject());
    }
}

}  // namespace Brennik::Tolvik
