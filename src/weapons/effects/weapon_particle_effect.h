#pragma once

#include "common/weapon_name.h"
#include "engine/render/particles/particle_system.h"
#include "framework/pools/component_pool.h"

namespace Brennik::Tolvik {

class MiscParticleController;

/// The flash, smoke and sparks at a barrel's end, or a winner's confetti in their place.
class WeaponParticleEffect : public Component {
public:
    void OnDisable() override { Confetti(false); }

    void PlayFire();
    void PlayChargeup();
    void PlayReload();
    void Confetti(bool value);

    /// The pool that it was fetched from.
    WeaponName GetWeapon() const { return weapon; }
    WeaponSkin Skin() const { return skin; }
    void SetWeapon(WeaponName newWeapon, WeaponSkin newSkin);

private:
    std::vector<Ref<ParticleSystem>> fireParticles;
    std::vector<Ref<ParticleSystem>> chargeUpParticles;
    std::vector<Ref<ParticleSystem>> reloadParticles;

    WeaponName weapon{};
    WeaponSkin skin{};
    Ref<MiscParticleController> confetti;

    REFLECT(WeaponParticleEffect, Component, fireParticles, chargeUpParticles, reloadParticles)
};

/// Keeps the muzzle effects of one weapon in one skin.
class WeaponParticlePool : public Pools::ComponentPool<WeaponParticleEffect> {
public:
    void OnCreate() override;
    void OnDestroy() override;

    std::pair<WeaponName, WeaponSkin> PoolType() const { return {weapon, skin}; }

private:
    WeaponName weapon{};
    WeaponSkin skin{};

    REFLECT(WeaponParticlePool, PoolBase, weapon, skin)
};

/// Finds the pool of a weapon and skin.
namespace WeaponParticleSystemPoolSelector {

/// From the default skin's pool when this skin has none; none when that is missing too.
Ref<WeaponParticleEffect> Fetch(WeaponName name, WeaponSkin skin);
void Return(Ref<WeaponParticleEffect> item);
/// A later pool takes the place of an earlier one.
void Register(Ref<WeaponParticlePool> pool);
void Unregister(Ref<WeaponParticlePool> pool);

}  // namespace WeaponParticleSystemPoolSelector
}  // namespace Brennik::Tolvik
