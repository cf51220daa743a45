/*
 * Runs a weapon from the moment it is handed over until it is destroyed. Initialize must come
 * first: it finds the parts, loads the limits and picks the shoot module. A trigger pull reaches
 * Shoot directly, or by way of BeginChargeup, ChargeUp and EndChargeup; the limitations decide,
 * the module fires, and ShowShot adds the visible part. Drop hands the weapon over to physics, and
 * ResetWeapon takes it back to its first parent.
 */
#include "weapons/weapon.h"

#include "engine/physics/rigid_body.h"
#include "weapons/aim/aim_guide.h"
#include "weapons/effects/bullet_traces.h"
#include "weapons/effects/weapon_animator.h"
#include "weapons/effects/weapon_particle_effect.h"
#include "weapons/shooting/projectile_shooter.h"
#include "weapons/shooting/raycast_shooter.h"

namespace Brennik::Tolvik {
namespace {

using GameAudioKeys::Weapon::WeaponAction;

constexpr int traceLines = 3;
constexpr float throwImpulse = 5;
constexpr float backThrowImpulse = 3;
constexpr float throwSpin = 10;

}  // namespace

REGISTER(Weapon)

void Weapon::OnValidate() {
    // The other methods use these four without a null test. The aim guide and the mesh container
    // aren't demanded, because their uses are guarded.
    if (!barrelEnd || !GetComponent<WeaponShootingLimitations>() || !GetComponent<RigidBody>() ||
        !GetInChildren<IWeaponAnimator>(Include::Inactive)) {
        throw ContentError("a weapon needs a barrelEnd, WeaponShootingLimitations, a RigidBody and a weapon animator");
    }
}

void Weapon::OnUpdate() {
    // Empty until Initialize, and for good on a weapon without a meshContainer.
    if (recoilAnimation) recoilAnimation->Update();
}

void Weapon::Initialize(int owner, Ref<WeaponItem> item) {
    ownerId = owner;
    data = item;
    // The order matters: AttachParticleEffect reads the data set above, and ShowAimGuide and the
    // limitations below use what FindParts looks up.
    FindParts();
    AttachParticleEffect();
    ShowAimGuide(true);
    shootingLimitations->Load(*item);

    if (item->bulletTraceTemplate) {
        for (int i = 0; i < traceLines; ++i) Instantiate(item->bulletTraceTemplate, bulletTraces->Owner());
    }
    if (meshContainer) recoilAnimation.emplace(meshContainer, item->recoil.visuals, item->rateOfFire);
    // The item's projectile template decides between bullets and rays, not its useRaycast.
    if (item->projectile) {
        shootModule = std::make_unique<ProjectileShooter>(item->projectile, Owner(), barrelEnd);
    } else {
        shootModule = std::make_unique<RaycastShooter>(Owner(), barrelEnd);
    }
}

// Not left to `OnCreate`, which a weapon in the hand of an inactive character hasn't had yet.
void Weapon::FindParts() {
    // Remembered now, because Drop clears the parent and ResetWeapon needs it to put the weapon
    // back.
    parentTransform = object->Parent();
    shootingLimitations = GetComponent<WeaponShootingLimitations>();
    body = GetComponent<RigidBody>();
    colliders = GetAllInChildren<Collider>(Include::Inactive);
    // This has to be read while the colliders are still on their normal layer, since
    // CollideWithEverything(false) gives it back to all of them.
    layerDefault = (colliders.empty() ? Owner() : colliders.front()->Owner())->GetLayer();
    bulletTraces = GetInChildren<BulletTraces>(Include::Inactive);
    animator = GetInChildren<IWeaponAnimator>(Include::Inactive);
    aimGuide = GetInChildren<AimGuide>(Include::Inactive);
}

void Weapon::AttachParticleEffect() {
    // A repeated Initialize gives the earlier effect back to the pool before it fetches another.
    WeaponParticleSystemPoolSelector::Return(weaponParticleEffect);
    weaponParticleEffect = WeaponParticleSystemPoolSelector::Fetch(data->weaponName, data->weaponSkin);
    if (!weaponParticleEffect) return;
    weaponParticleEffect->Owner()->SetParent(barrelEnd);
    weaponParticleEffect->Owner()->SetPose(barrelEnd->Position(), barrelEnd->Rotation());
}

bool Weapon::Shoot(float damageMultiplier, float speedMultiplier, float forceMultiplier) {
    // Check is more than a question: it uses up a bullet and starts the cooldown, so it may be
    // called just once per shot. CanShoot asks without that cost.
    const ShotCheck check = shootingLimitations->Check();
    if (check != ShotCheck::Fired && check != ShotCheck::FiredAndReloading) return false;

    GameAudio::WeaponFire(data->weaponName, data->weaponSkin, Owner());
    shootModule->Shoot(ProjectileData::Of(*data),
                       DamageData(ownerId, data->damage * damageMultiplier, data->speed * speedMultiplier,
                                  data->force * forceMultiplier, data->radius, data->weaponName, data->weaponSkin));
    ShowShot(check == ShotCheck::FiredAndReloading);
    return true;
}

void Weapon::ShowShot(bool isReloading) {
    // Only rays leave trace positions. They belong to the latest shot, so this has to run after
    // the module has fired.
    const auto* rays = dynamic_cast<const RaycastShooter*>(shootModule.get());
    if (bulletTraces && rays) bulletTraces->DrawLine(rays->GetBulletTracePositions());
    if (aimGuide) aimGuide->OnShoot();
    if (recoilAnimation) recoilAnimation->Recoil();
    if (weaponParticleEffect) weaponParticleEffect->PlayFire();

    if (isReloading) {
        GameAudio::WeaponReload(data->weaponName, data->weaponSkin, Owner());
        if (weaponParticleEffect) weaponParticleEffect->PlayReload();
    }
    // A reloading shot plays the reload animation in place of the firing one, though its firing
    // particles still show.
    animator->Play(isReloading ? IWeaponAnimator::ReloadTriggerId : IWeaponAnimator::FireTriggerId);
}

void Weapon::BeginChargeup() {
    // Ends a charge that is still running, so that its sounds stop and no second ChargeUp runs
    // beside the new one.
    StopCharging();
    chargeUpRoutine = Start(ChargeUp());
}

Routine Weapon::ChargeUp() {
    const auto loop = [this](WeaponAction action) {
        return GameAudio::WeaponActionLoop(data->weaponName, data->weaponSkin, action, Owner());
    };
    // A press during the cooldown is kept, and the charge starts when the weapon is ready. With
    // 0.3 of cooldown left and a chargeUpTime of 1, the full charge comes about 1.3 after the
    // press.
    co_await Until([this] { return shootingLimitations->CanShoot(); });

    // From here on IsChargingUp holds, and EndChargeup measures from this moment.
    chargeupTimestamp = Time::Now();
    animator->Play(IWeaponAnimator::ChargeupTriggerId);
    animator->SetParameter(IWeaponAnimator::ChargingParameterId, true);
    chargeUpSoundResult = loop(WeaponAction::ChargeUp);
    // Without a charge time there is no full charge to wait for, so the second loop never starts.
    if (data->chargeUpTime == 0) co_return;

    co_await Until([this] { return RemainingChargeupTime() <= 0; });
    chargeUpMaxSoundResult = loop(WeaponAction::MaxChargeLoop);
}

void Weapon::EndChargeup() {
    // Read before StopCharging clears the timestamp. With a chargeUpTime of 2, a release after 1.5
    // gives 0.75, and one after 3 gives 1.5, which is clamped to 1 for the curves. A release
    // before the charge has begun gives 0.
    const float charge = IsChargingUp() && data->chargeUpTime > 0 ? CurrentChargeupTime() / data->chargeUpTime : 0;
    StopCharging();
    const auto at = [&](const Curve& curve) { return curve.Evaluate(Clamp01(charge)); };
    Shoot(at(data->damageChargeUpCurve), at(data->speedChargeUpCurve), at(data->forceChargeUpCurve));
}

void Weapon::StopCharging() {
    chargeUpRoutine.Stop();
    // The exchange empties the member, so a later call doesn't stop the same sound again.
    GameAudio::StopSoundByResultReference(std::exchange(chargeUpSoundResult, {}));
    GameAudio::StopSoundByResultReference(std::exchange(chargeUpMaxSoundResult, {}));
    if (IsChargingUp()) animator->SetParameter(IWeaponAnimator::ChargingParameterId, false);
    // Cleared last, since the test above still reads it.
    chargeupTimestamp.reset();
}

void Weapon::Drop(ForceDirection forceDirection) {
    // Keeping the world pose lets the weapon fall from where the hand held it.
    object->SetParent({}, Keep::World);
    shootModule->SetAttachedToHand(false);
    ShowAimGuide(false);
    // A kinematic body ignores forces, so this comes before the push and the spin.
    body->SetKinematic(false);
    CollideWithEverything(true);
    body->AddForce(ThrowImpulse(forceDirection), Push::Impulse);
    body->AddLocalTorque(Normalized(Axis::Left + Axis::Up * 0.1f) * throwSpin, Push::Impulse);
}

Vec3 Weapon::ThrowImpulse(ForceDirection forceDirection) const {
    switch (forceDirection) {
        case ForceDirection::LocalForward:
            // Normalizing before scaling keeps the impulse at 5, so the random part changes its
            // direction alone.
            return Normalized(object->Up() - object->Forward() - object->Right() * Random::Range(-0.25f, 0.25f)) *
                   throwImpulse;
        case ForceDirection::GlobalForward: return Axis::Forward * throwImpulse;
        // The weapon's own forward is added unscaled: one that faces Axis::Forward gets 3 back
        // less 1, so 2.
        case ForceDirection::GlobalBack: return Axis::Back * backThrowImpulse + object->Forward();
    }
    // Any other value gives no push, but Drop still adds the spin.
    return {};
}

void Weapon::ResetWeapon() {
    CleanUp();
    shootingLimitations->Reset();
    StopCharging();
    // Physics lets go first, so that it doesn't move the weapon once it is back in the hand.
    body->SetKinematic(true);
    if (object->Parent() != parentTransform) object->SetParent(parentTransform);
    // Set after the parent, because these values are relative to it.
    object->SetLocalPosition({});
    object->SetLocalRotation({});
    // Comes after the pose, as it copies the weapon's rotation at that moment to the barrel end.
    shootModule->SetAttachedToHand(true);
    ShowAimGuide(true);
}

void Weapon::CleanUp() {
    // There is no module before Initialize.
    if (shootModule) shootModule->CleanUp();
    CollideWithEverything(false);
}

void Weapon::Destroy() {
    // The effect hangs from the barrel end and would be destroyed along with the weapon, so it
    // goes back to the pool first.
    WeaponParticleSystemPoolSelector::Return(std::exchange(weaponParticleEffect, {}));
    CleanUp();
    Engine::Destroy(Owner());
}

void Weapon::Confetti(bool value) {
    if (weaponParticleEffect) weaponParticleEffect->Confetti(value);
}

void Weapon::CollideWithEverything(bool value) {
    SetCollisionLayer(value ? Layer::Named("EverythingNoRepel") : layerDefault);
}

void Weapon::SetCollisionLayer(Layer layer) {
    for (const Ref<Collider>& collider : colliders) collider->Owner()->SetLayer(layer);
}

void Weapon::ShowAimGuide(bool value) {
    if (aimGuide) aimGuide->Owner()->SetActive(value);
}

}  // namespace Brennik::Tolvik
