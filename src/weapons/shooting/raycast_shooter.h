#pragma once

#include "weapons/shooting/shoot_module.h"

namespace Brennik::Tolvik {

/// Fires instant rays at the layer "Damageable". Only a stabbing ray goes on after its first victim.
class RaycastShooter : public IShootModule {
public:
    RaycastShooter(Ref<Object> weapon, Ref<Object> barrelEnd);

    void Shoot(const ProjectileData& projectileData, DamageData damageData) override;
    /// The last shot's barrel end, its first victim if there was one, and its end.
    std::span<const Vec3> GetBulletTracePositions() const { return bulletTrace; }

private:
    Ray Aim() const;

    LayerMask layer;
    std::vector<Vec3> bulletTrace;
    std::vector<Ref<IDamageableGroup>> damagedObjects;
};

}  // namespace Brennik::Tolvik
