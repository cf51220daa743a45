/*
 * Lends out muzzle effects from pools kept in one shared map by weapon and skin, and plays their
 * particles. A pool enters the map when it is created and leaves it when it is destroyed. Fetch
 * stamps an effect with the key of its pool, and Return reads that stamp to find the way back, so
 * the stamp must not change in between.
 */
#include "weapons/effects/weapon_particle_effect.h"

#include "platform/audio/game_audio.h"
#include "stage/effects/misc_particle_pool.h"

namespace Brennik::Tolvik {
namespace {

std::map<std::pair<WeaponName, WeaponSkin>, Ref<WeaponParticlePool>> pools;

void PlayAll(const std::vector<Ref<ParticleSystem>>& systems) {
    for (const Ref<ParticleSystem>& system : systems) system->Play();
}

}  // namespace

REGISTER(WeaponParticleEffect)
REGISTER(WeaponParticlePool)

void WeaponParticleEffect::PlayFire() {
    if (!confetti) return PlayAll(fireParticles);
    confetti->Play();
    GameAudio::WeaponConfetti(Owner());
}

void WeaponParticleEffect::PlayChargeup() { PlayAll(chargeUpParticles); }

void WeaponParticleEffect::PlayReload() { PlayAll(reloadParticles); }

void WeaponParticleEffect::Confetti(bool value) {
    // What was held goes back first, so switching on twice doesn't leave an earlier confetti
    // behind.
    MiscParticlePoolSelector::Return(std::exchange(confetti, {}));
    if (value) confetti = MiscParticlePoolSelector::Fetch(ParticleSystemType::Confetti);
    if (!confetti) return;
    confetti->Owner()->SetParent(Owner());
    confetti->Owner()->SetPose(object->Position(), object->Rotation());
}

void WeaponParticleEffect::SetWeapon(WeaponName newWeapon, WeaponSkin newSkin) {
    weapon = newWeapon;
    skin = newSkin;
}

void WeaponParticlePool::OnCreate() {
    ComponentPool::OnCreate();
    WeaponParticleSystemPoolSelector::Register(this);
}

void WeaponParticlePool::OnDestroy() { WeaponParticleSystemPoolSelector::Unregister(this); }

Ref<WeaponParticleEffect> WeaponParticleSystemPoolSelector::Fetch(WeaponName name, WeaponSkin skin) {
    // Looking up an unknown key adds an empty entry, which counts as no pool. The skin itself is
    // overwritten, so that the effect is stamped with the default pool it came from and returns
    // there.
    if (!pools[{name, skin}]) skin = WeaponSkin::Default;
    const Ref<WeaponParticlePool> pool = pools[{name, skin}];
    const Ref<WeaponParticleEffect> effect = pool ? pool->Fetch() : nullptr;
    if (effect) effect->SetWeapon(name, skin);
    return effect;
}

void WeaponParticleSystemPoolSelector::Return(Ref<WeaponParticleEffect> item) {
    if (!item) return;
    if (const Ref<WeaponParticlePool> pool = pools[{item->GetWeapon(), item->Skin()}]) pool->Return(item);
}

void WeaponParticleSystemPoolSelector::Register(Ref<WeaponParticlePool> pool) { pools[pool->PoolType()] = pool; }

void WeaponParticleSystemPoolSelector::Unregister(Ref<WeaponParticlePool> pool) {
    // If a later pool has taken over the key, destroying the earlier one must leave that entry
    // alone.
    if (pools[pool->PoolType()] == pool) pools.erase(pool->PoolType());
}

}  // namespace Brennik::Tolvik
