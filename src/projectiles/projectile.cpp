/*
 * Flies a shot that faces its heading, finds hits between physics steps and then acts on its hit
 * mode: destroy, stick, bounce, keep bouncing or pierce. TriggerCollision records the hit and may
 * move the body to it, but deals no damage; that is done by the base class, which afterwards calls
 * AfterHit to run the mode. hasHitOnce closes the flight, while InfiniteBounce and PierceTarget
 * leave it open until InvokeSecondaryHitMode. A shot stuck in a stabable follows an anchor placed
 * on it, and one that stabs a soft body can leave its model in the wound before it is braked.
 */
#include "projectiles/projectile.h"

#include "characters/look/wounds.h"
#include "engine/physics/physics.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/render/line.h"
#include "engine/softbody/soft_body.h"
#include "stage/effects/misc_particle_pool.h"

namespace Brennik::Tolvik {
namespace {

// How far past the hit point, along the flight, a stuck shot or a lodged model is set.
constexpr float stabDepth = 0.15f;
constexpr float jellyBrakeDelay = 0.05f;
constexpr float jellyBrake = 0.85f;  // the share of an arrow's speed that a soft body takes
constexpr float jellyTumble = 4;

void PlayParticleEffectOnHit(const RayHit& hit) {
    const Ref<IMaterialType> material = hit.collider->GetInParents<IMaterialType>();
    if (!material) return;
    const bool isSoft = material->GetMaterialType() == MaterialType::SoftObject;
    const Ref<MiscParticleController> effect =
        MiscParticlePoolSelector::Fetch(isSoft ? ParticleSystemType::BulletSplash : ParticleSystemType::BulletDust);
    if (!effect) return;
    effect->Owner()->SetPose(hit.point, LookRotation(hit.normal));
    effect->PlayAndReturnToPool();
}

}  // namespace

REGISTER(ArrowTriggerHit)
REGISTER(Projectile)

void Projectile::OnCreate() {
    AbstractProjectile::OnCreate();
    previousPosition = object->Position();

    Bounds box;  // starts at the world's origin, which it therefore always holds
    for (const Ref<Collider>& trigger : triggers) box.Encapsulate(trigger->WorldBounds());
    // A step longer than this might carry the shot past something thin, so RaycastForCollision
    // takes it as its limit.
    minimumExtent = std::min({box.extents.x, box.extents.y, box.extents.z});
}

void Projectile::OnEnable() {
    AbstractProjectile::OnEnable();
    arrowTriggerHit = GetInChildren<ArrowTriggerHit>();
    if (arrowTriggerHit) arrowTriggerHit->PrimaryColliderHit.Add(this, &Projectile::PrimaryColliderHit);
}

void Projectile::OnDisable() {
    AbstractProjectile::OnDisable();
    // The anchor is attached to the object that was hit and would outlive the shot if it weren't
    // destroyed here.
    Destroy(std::exchange(stabBulletHitParent, {}));
    if (hitObjectStabable) std::exchange(hitObjectStabable, {})->StabableChangeState.RemoveAll(this);
    if (arrowTriggerHit) std::exchange(arrowTriggerHit, {})->PrimaryColliderHit.RemoveAll(this);
}

void Projectile::OnInitiate() {
    bounceFactor = projectileData.bounceFactor;
    // The middle ray comes first, then four for each ring: 2 layers give 9 rays, which with a
    // spacing of 0.1 lie 0, 0.1 and 0.2 from the middle. The offsets keep the directions of the
    // launch.
    raysOnHit = {Vec3()};
    for (int ring = 1; ring <= numberOfRaycastLayers; ++ring) {
        for (const Vec3& side : {object->Right(), -object->Right(), object->Up(), -object->Up()}) {
            raysOnHit.push_back(side * distanceBetweenRays * float(ring));
        }
    }
}

void Projectile::OnFixedUpdate() {
    // After the closing hit the shot may tumble, so it is no longer turned to its heading.
    if (hasHitOnce) return;
    body->TurnTo(LookRotation(Heading()));
    if (projectileData.useRaycast) RaycastForCollision();
}

void Projectile::OnLateUpdate() {
    if (!isStuck) return;
    if (!stabBulletHitParent) return Unstick(false);  // what it was stuck in is gone
    object->SetPose(stabBulletHitParent->Position(), stabBulletHitParent->Rotation());
}

void Projectile::OnGizmosSelected() {
    Gizmos::SetColor(Color::Cyan);
    const Vec3 origin = object->ToWorld(rayPointOfOrigin);
    for (const Vec3& offset : raysOnHit) Gizmos::Line(origin + offset, object->Position() + offset);
}

void Projectile::RaycastForCollision() {
    const Vec3 movement = body->Position() - previousPosition;
    const float length = glm::length(movement);
    // At 50 units a second and steps of 0.02 seconds the shot moves 1 unit, enough to jump over a
    // thin wall, so the stretch just covered is searched. The collider met last is skipped, or it
    // would be handled twice.
    if (length > minimumExtent) {
        const auto hit = Physics::Raycast({previousPosition, movement}, length, layerMask, Physics::Triggers::Ignore);
        if (hit && hit->collider != lastHitCollider) {
            primaryColliderhit = true;
            TriggerCollision(hit->collider, hit);
        }
    }
    previousPosition = body->Position();
}

bool Projectile::TriggerCollision(Ref<Collider> other, std::optional<RayHit> hit) {
    const BulletHitMode mode = projectileData.bulletHitMode;
    if (hasHitOnce && !isStuck && mode != BulletHitMode::PierceTarget) MakeSolid();
    // A shot that has had its closing hit refuses further ones, except under InfiniteBounce.
    if (hasHitOnce && mode != BulletHitMode::InfiniteBounce) return false;

    lastHitCollider = other;
    if (FreshVictim(other->Owner())) {
        const Ref<IStabable> stabable = other->GetInParents<IStabable>();
        if (mode == BulletHitMode::StabTarget && stabable && stabable->Stabable()) {
            hitObjectStabable = stabable;
            stabable->StabableChangeState.Add(this, &Projectile::Unstick);
        }
        if (!hit) hit = ComputeCollisionHitData(other);
        RecordHit(hit->point, hit->normal);
        if (!Pierces(other)) ResolveCollision(*other);
    }
    if (!hasHitOnce) PlayParticleEffectOnHit(hit.value_or(RayHit{other, damageData.HitPoint, damageData.HitNormal}));
    return true;
}

RayHit Projectile::ComputeCollisionHitData(Ref<Collider> other) const {
    const Vec3 position = body->Position();
    // At 40 units a second, a step of 0.02 seconds and an origin 0.2 away, this is 0.8 + 0.2 = 1:
    // the ray starts 1 behind the shot and ends 0.5 ahead, so a surface that it has just entered
    // is still met from outside.
    const float back = glm::length(body->Velocity()) * Time::FixedDelta() + glm::length(rayPointOfOrigin);
    for (const Vec3& offset : raysOnHit) {
        if (const auto hit = other->Raycast({position - Heading() * back + offset, Heading()}, back * 1.5f))
            return *hit;
    }
    Log::Warning("Unable to determine hit normal. This is wrong!");
    return {other, position, Normalized(other->WorldBounds().center - position)};
}

void Projectile::ResolveCollision(Collider& other) {
    if (damageData.WeaponName != WeaponName::KOGun) return body->MoveTo(damageData.HitPoint);

    // The glove is too big to be buried to its middle.
    Separation deepest;
    for (const Ref<Collider>& trigger : triggers) {
        const std::optional<Separation> overlap = trigger->PenetrationInto(other);
        if (overlap && overlap->distance < deepest.distance) deepest = *overlap;
    }
    // The distance is negative in an overlap: at -0.2 the body moves 0.2 along the normal.
    if (deepest.distance < 0) body->MoveTo(body->Position() - deepest.normal * deepest.distance);
}

bool Projectile::Pierces(Ref<Collider> other) const {
    return projectileData.bulletHitMode == BulletHitMode::PierceTarget && other && other->GetInParents<IPierceable>();
}

// Soft bodies report before walls do, and one step can take a shot through both.
bool Projectile::IsBehindCover(Vec3 point) const {
    // This is where the step began. Only a collider whose damageable is still unhurt, and which
    // the shot can't pierce, counts as cover on the way from there.
    const Vec3 start = body->Position() - body->Velocity() * Time::FixedDelta();
    const auto cover = Physics::Raycast({start, point - start}, glm::distance(start, point),
                                        Physics::LayersHitBy(object->GetLayer()), Physics::Triggers::Ignore);
    return cover && FreshVictim(cover->collider->Owner()) && !Pierces(cover->collider);
}

bool Projectile::OnHitSoftbody(const JellyCollisionData& collision) {
    const bool stabs = projectileData.bulletHitMode == BulletHitMode::StabTarget;
    if ((stabs && hasHitOnce) || !collision.particle || IsBehindCover(collision.contact.point)) return false;

    // A soft body gives AfterHit no collider, and without this flag AfterHit would return at once.
    hasHitActor = true;
    hitWounds = collision.actor->GetComponent<Wounds>();
    // The step has carried it on through the body, but what glances off must do so from the skin.
    const float radius = collision.contact.other->GetGeometry().solid.InnerRadius();
    if (!stabs) body->MoveTo(collision.contact.point - collision.contact.normal * radius);
    return true;
}

void Projectile::AfterHit(Ref<Collider> other) {
    if (!hasHitActor && (!other || other->IsTrigger())) return;

    const BulletHitMode mode = projectileData.bulletHitMode;
    // Set before the mode runs. The two modes left out may hit again, until their backup mode sets
    // it.
    hasHitOnce |= mode != BulletHitMode::InfiniteBounce && mode != BulletHitMode::PierceTarget;
    switch (mode) {
        case BulletHitMode::Unspecified: return;
        case BulletHitMode::DestroyBullet: return Destroy(Owner());
        case BulletHitMode::StabTarget: return StabTarget();
        case BulletHitMode::BounceBullet: return Bounce();
        case BulletHitMode::InfiniteBounce: return InfiniteBounce();
        case BulletHitMode::PierceTarget: return PierceTarget(other);
    }
    Log::Warning("Unsupported BulletHitMode {}", mode);
}

void Projectile::InvokeSecondaryHitMode() {
    hasHitOnce = true;
    switch (projectileData.backupBulletHitMode) {
        case BulletHitMode::Unspecified: return;
        case BulletHitMode::BounceBullet: return Bounce();
        // The last three would only fall back on themselves.
        case BulletHitMode::DestroyBullet:
        case BulletHitMode::StabTarget:
        case BulletHitMode::InfiniteBounce:
        case BulletHitMode::PierceTarget: return Destroy(Owner());
    }
}

void Projectile::StabTarget() {
    // Only the first hit can stick or lodge. Sticking also needs primaryColliderhit, which a hit
    // by the ray sets, and a target that can be stabbed at this moment; otherwise the backup mode
    // decides.
    const bool isFirst = ++hits == 1;
    if (isFirst && primaryColliderhit && hitObjectStabable && hitObjectStabable->Stabable()) {
        Stick();
    } else if (isFirst && hasHitActor) {
        LodgeInJelly();
        Start(OnStabTargetSoftBodyHit());
    } else {
        InvokeSecondaryHitMode();
    }
}

void Projectile::Stick() {
    // Applied in the shot's own frame, so the last angle rolls it about its flight and the first
    // two lean it slightly.
    const Vec3 tilt{float(Random::Range(-3, 3)), float(Random::Range(-3, 3)), float(Random::Range(0, 360))};
    stabBulletHitParent = Object::Create("Stab Anchor", hitObjectStabable->Transform());
    stabBulletHitParent->SetPose(damageData.HitPoint + object->Forward() * stabDepth,
                                 LookRotation(object->Forward()) * FromEuler(tilt));
    isStuck = true;
    // Physics must not pull against the pose that OnLateUpdate copies from the anchor.
    body->SetKinematic(true);
}

// Runs when the stabable reports a change, whatever the flag, or when the anchor is gone. The shot
// is made solid before it can move again, so it lands on things instead of passing through them.
// hasHitOnce stays set, so it doesn't stab a second time.
void Projectile::Unstick(bool) {
    Destroy(std::exchange(stabBulletHitParent, {}));
    MakeSolid();
    isStuck = false;
    body->SetKinematic(false);
}

// Its look stays in the wound, but for an arm, which is too thin to hold it. Braked, the shot itself tumbles on
// unseen, as anything would that it touches after the body.
void Projectile::LodgeInJelly() {
    if (!lodgedModel || !hitWounds || damageData.HitArea == HitArea::Arm) return;
    const Quat rotation = LookRotation(damageData.Direction);
    lodgedModel->SetPose(
        damageData.HitPoint + damageData.Direction * stabDepth + rotation * lodgedModel->LocalPosition(),
        rotation * lodgedModel->LocalRotation());
    hitWounds->Lodge(std::exchange(lodgedModel, {}), damageData.HitPoint);
    for (const Ref<Trail>& trail : object->GetComponents<Trail>()) trail->SetEnabled(false);
}

Routine Projectile::OnStabTargetSoftBodyHit() {
    co_await Seconds(jellyBrakeDelay);
    // Taking 0.85 of the velocity leaves 0.15 of it: 40 units a second become 6.
    body->AddForce(body->Velocity() * -jellyBrake, Push::VelocityChange);
    body->AddLocalTorque(Random::OnUnitSphere() * jellyTumble, Push::Impulse);
    MakeSolid();
    JellyCollisionRegistry::Unregister(this);
}

void Projectile::InfiniteBounce() {
    // This hit has already dealt its damage, so the reduction by the incoming speed applies to the
    // next one.
    ModifyDamageDataBasedOnVelocity();
    if (glm::length(body->Velocity()) <= projectileMinimumVelocity) {
        InvokeSecondaryHitMode();
    } else {
        body->AddLocalTorque(Random::OnUnitSphere(), Push::Impulse);
        body->SetVelocity(glm::reflect(body->Velocity(), damageData.HitNormal) * bounceFactor);
    }
    // The loss compounds: with 0.8, a speed of 10 leaves the first bounce at 8 and the second,
    // whose factor is 0.64, at 5.12.
    bounceFactor *= projectileData.bounceFactor;
}

void Projectile::ModifyDamageDataBasedOnVelocity() {
    const float speed = glm::length(body->Velocity());
    // This also keeps a Speed of 0 from reaching the division. At 20 against a Speed of 40 the
    // three values are halved.
    if (speed >= damageData.Speed) return;
    for (float* value : {&damageData.Damage, &damageData.Radius, &damageData.Force}) *value *= speed / damageData.Speed;
}

void Projectile::PierceTarget(Ref<Collider> other) {
    // A soft body comes without a collider, so it can't be pierced and leads to the backup mode.
    if (!Pierces(other)) InvokeSecondaryHitMode();
}

}  // namespace Brennik::Tolvik
