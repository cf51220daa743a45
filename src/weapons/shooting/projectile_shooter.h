#pragma once

#include "weapons/shooting/shoot_module.h"

namespace Brennik::Tolvik {

/// A shot in flight, as its shooter sees it.
class IProjectile {
public:
    virtual ~IProjectile() = default;

    /// Launches it along its own forward axis, at the record's speed times `speedFactor`.
    virtual void Initiate(const ProjectileData& projectileData, const DamageData& damageData, float speedFactor) = 0;
    virtual Ref<Object> SceneObject() const = 0;

    Event<Ref<IProjectile>> OnDestroyed;
};

/// Fires volleys of projectiles, fanned out upward from the barrel, and counts those in flight.
class ProjectileShooter : public IShootModule, public Tracked {
public:
    ProjectileShooter(Template projectile, Ref<Object> weapon, Ref<Object> barrelEnd)
        : IShootModule(weapon, barrelEnd), projectile(projectile) {
        projectile.Root();  // built now, so that the first shot doesn't stall its frame
    }

    void Shoot(const ProjectileData& projectileData, DamageData damageData) override;
    int ActiveProjectiles() const override { return int(activeProjectiles.size()); }
    void CleanUp() override;

private:
    void Launch(Quat rotation, const ProjectileData& projectileData, const DamageData& damageData);
    Vec3 CalculateProjectileOffset(float offset) const;
    Quat CalculateProjectileAngle(float angle, int numberOfBullets, int currentBullet, bool spread) const;
    void OnProjectileDestroyed(Ref<IProjectile> destroyed) { std::erase(activeProjectiles, destroyed); }

    Template projectile;
    std::vector<Ref<IProjectile>> activeProjectiles;
};

}  // namespace Brennik::Tolvik
