/*
 * Carries a shot from launch to hit and brings solid contacts, trigger overlaps and soft-body
 * collisions onto one course. Each looks for a damageable whose group this shot hasn't hurt yet,
 * records the hit in damageData, lets the subclass refuse it, then deals the damage and calls
 * AfterHit. OnCreate must have found the body before Initiate sets its velocity, and a hit must be
 * recorded before Bounce, which reflects off its normal.
 */
#include "projectiles/abstract_projectile.h"

#include "characters/character.h"
#include "characters/jelly/jelly_force.h"

namespace Brennik::Tolvik {
namespace {

constexpr float ownerGraceTime = 0.2f;  // for a shot to get clear of whoever fired it

}  // namespace

void AbstractProjectile::OnValidate() {
    AbstractProp::OnValidate();
    if (!GetComponent<RigidBody>()) throw ContentError("a projectile needs a RigidBody on its object");
}

void AbstractProjectile::OnCreate() {
    AbstractProp::OnCreate();
    body = GetComponent<RigidBody>();
}

void AbstractProjectile::Initiate(const ProjectileData& projectile, const DamageData& damage, float speedFactor) {
    projectileData = projectile;
    damageData = damage;
    // Stamped after the copy, which would otherwise overwrite it; the owner's grace time counts
    // from here.
    damageData.SpawnedTimeStamp = Time::Now();
    body->SetVelocity(object->Forward() * damage.Speed * speedFactor);
    // With a lifetime of zero or less no timed end is set.
    if (projectile.lifetime > 0) Destroy(Owner(), projectile.lifetime);
    trailSoundResult = GameAudio::WeaponActionLoop(damage.WeaponName, damage.WeaponSkin,
                                                   GameAudioKeys::Weapon::WeaponAction::Trail, Owner());
    OnInitiate();
}

bool AbstractProjectile::HasAlreadyHitGroup(Ref<IDamageableGroup> group) const {
    return std::ranges::count(damagedObjects, group.GetLife()) > 0;
}

Ref<IDamageable> AbstractProjectile::FreshVictim(Ref<Object> candidate) const {
    const Ref<IDamageable> damageable = candidate->GetComponent<IDamageable>();
    return damageable && !HasAlreadyHitGroup(damageable->DamageableGroup()) ? damageable : nullptr;
}

void AbstractProjectile::RecordHit(Vec3 point, Vec3 normal) {
    damageData.Direction = Heading();
    damageData.HitPoint = point;
    damageData.HitNormal = normal;
}

void AbstractProjectile::OnContactBegin(const Collision& collision) {
    const Ref<IDamageable> victim = FreshVictim(collision.collider->HitObject());
    if (!victim) return;
    RecordHit(collision.point, collision.normal);
    OnEngineCollision(victim, collision.collider);
}

void AbstractProjectile::OnOverlapBegin(Ref<Collider> other) {
    const Ref<IDamageable> victim = FreshVictim(other->Owner());
    if (!victim) return;
    // An overlap brings no contact normal, so the shot is taken to have struck head on; a bounce
    // off this normal sends it straight back.
    RecordHit(other->ClosestPoint(body->Position()), -Heading());
    OnEngineCollision(victim, other);
}

void AbstractProjectile::OnOverlapEnd(Ref<Collider> other) {
    // An arrow's tip is through a goal while its shaft is still in it, and that is one hit.
    const auto isInside = [&](Ref<Collider> own) { return own->IsTrigger() && own->PenetrationInto(*other); };
    // Once none of the shot's triggers is inside this collider the whole record is emptied, so a
    // later pass can hurt the same groups again.
    if (std::ranges::none_of(triggers, isInside)) damagedObjects.clear();
}

void AbstractProjectile::OnEngineCollision(Ref<IDamageable> damageable, Ref<Collider> collider) {
    if (!OnHitIDamageable(collider)) return;
    Damage(damageable);
    // Last, because it may destroy the shot or change its course.
    AfterHit(collider);
}

void AbstractProjectile::OnJellyCollision(const JellyCollisionData& collision) {
    if (HittingOwnerTooFast(collision.character->OwnerId())) return;
    if (!collision.damageable || HasAlreadyHitGroup(collision.damageable->DamageableGroup())) return;

    RecordHit(collision.contact.point, collision.contact.normal);
    // Without a particle the hit area and multiplier stay as they were.
    if (collision.particle) {
        damageData.HitArea = collision.particle->HitArea;
        damageData.DamageMultiplier = collision.particle->DamageMultiplier;
    }
    if (!OnHitSoftbody(collision)) return;
    Damage(collision.damageable);
    FallSoftbody(collision);
    AfterHit({});
}

void AbstractProjectile::Damage(Ref<IDamageable> damageable) {
    damageable->TakeDamage(damageData);
    damagedObjects.push_back(damageable->DamageableGroup().GetLife());
    GameAudio::StopSoundByResultReference(trailSoundResult);
}

bool AbstractProjectile::HittingOwnerTooFast(int otherId) const {
    // With a grace of 0.2 seconds the owner is ignored 0.1 seconds after launch and can be hit
    // after 0.3.
    return otherId == damageData.OwnerId && Time::Now() - damageData.SpawnedTimeStamp < ownerGraceTime;
}

void AbstractProjectile::FallSoftbody(const JellyCollisionData& collision) const {
    // A force equal to the threshold is already enough to fell the character.
    if (damageData.Force < float(int(collision.character->FallThreshHold()))) return;
    collision.character->Fall();
    JellyForce::Explosion(collision.actor, damageData.HitPoint, damageData.Radius, damageData.Force,
                          damageData.Direction);
}

void AbstractProjectile::MakeSolid() {
    for (const Ref<Collider>& trigger : triggers) trigger->SetTrigger(false);
}

void AbstractProjectile::Bounce() {
    JellyCollisionRegistry::Unregister(this);
    MakeSolid();
    // A velocity of (0, 0, 10) against a normal of (0, 0, -1) reflects to (0, 0, -10), and a
    // bounce factor of 0.5 leaves (0, 0, -5).
    const Vec3 reflected = glm::reflect(body->Velocity(), damageData.HitNormal);
    if (projectileData.bounceReflectFacing) body->TurnTo(LookRotation(reflected));
    body->SetVelocity(reflected * projectileData.bounceFactor);
    body->AddLocalTorque(Random::OnUnitSphere(), Push::Impulse);
    body->SetGravity(true);
}

}  // namespace Brennik::Tolvik
