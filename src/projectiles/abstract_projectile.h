#pragma once

#include "engine/physics/rigid_body.h"
#include "platform/audio/game_audio.h"
#include "props/abstract_prop.h"
#include "weapons/shooting/projectile_shooter.h"

namespace Brennik::Tolvik {

/// What all shots in flight share: the launch, and delivering the damage once to each group that they touch.
class AbstractProjectile : public AbstractProp, public IProjectile, public IPhysicsListener {
public:
    void OnValidate() override;
    void OnCreate() override;
    void OnDestroy() override { OnDestroyed(this); }

    void Initiate(const ProjectileData& projectile, const DamageData& damage, float speedFactor) override;
    Ref<Object> SceneObject() const override { return Owner(); }
    bool HasAlreadyHitGroup(Ref<IDamageableGroup> group) const;

    void OnContactBegin(const Collision& collision) override;
    void OnOverlapBegin(Ref<Collider> other) override;
    void OnOverlapEnd(Ref<Collider> other) override;
    void OnJellyCollisionEnter(const JellyCollisionData& collision) override { OnJellyCollision(collision); }
    void OnJellyTriggerEnter(const JellyCollisionData& collision) override { OnJellyCollision(collision); }

protected:
    virtual void OnInitiate() {}
    /// These two decide whether a hit counts.
    virtual bool OnHitIDamageable(Ref<Collider> /*collider*/) { return true; }
    virtual bool OnHitSoftbody(const JellyCollisionData& collision) = 0;
    /// `other` is none for a soft body.
    virtual void AfterHit(Ref<Collider> /*other*/) {}

    Vec3 Heading() const { return Normalized(body->Velocity()); }
    /// The damageable on that object, unless this shot has already damaged its group.
    Ref<IDamageable> FreshVictim(Ref<Object> candidate) const;
    void RecordHit(Vec3 point, Vec3 normal);
    void MakeSolid();
    /// Glances off the recorded hit and tumbles away, with no more effect on soft bodies.
    void Bounce();

    Ref<RigidBody> body;
    DamageData damageData;
    ProjectileData projectileData;

private:
    void OnEngineCollision(Ref<IDamageable> damageable, Ref<Collider> collider);
    void OnJellyCollision(const JellyCollisionData& collision);
    void Damage(Ref<IDamageable> damageable);
    bool HittingOwnerTooFast(int otherId) const;
    void FallSoftbody(const JellyCollisionData& collision) const;

    // Lives rather than references: characters have no group, and a destroyed group must not pass for theirs.
    std::vector<Life> damagedObjects;
    PlaySoundResult trailSoundResult;
};

}  // namespace Brennik::Tolvik
