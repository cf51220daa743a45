#pragma once

#include "characters/jelly/jelly_initializable.h"
#include "engine/physics/collider.h"

namespace Brennik::Tolvik {

class Character;

/// Keeps a box fitted around the particles, so that rays can hit a soft body.
class SoftbodyRaycastCollider : public Component, public IJellyActorDependency {
public:
    void SetActor(Ref<SoftBody> actor) override { softbody = actor; }
    Routine Initialize() override;
    int Priority() const override { return 1; }
    Ref<SoftBody> Actor() const { return softbody; }
    void OnFixedUpdate() override;

private:
    Ref<SoftBody> softbody;
    Ref<Collider> collider;

    REFLECT(SoftbodyRaycastCollider, Component)
};

/// A trigger in the middle of the body that pushes the body away from whatever gets into it.
class Repel : public Component, public IJellyActorDependency, public IPhysicsListener {
public:
    static constexpr float FORCE = 5000;

    void SetActor(Ref<SoftBody> value) override { actor = value; }
    Routine Initialize() override { return {}; }
    int Priority() const override { return 1; }
    void OnUpdate() override;
    void OnOverlapStay(Ref<Collider> other) override;

private:
    Ref<Object> centerOfMass;
    Ref<SoftBody> actor;

    REFLECT(Repel, Component, centerOfMass)
};

/// A trigger in the middle of the body that plays a thud when the body slams into something.
class JellyBumpCheck : public Component, public IPhysicsListener {
public:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnOverlapBegin(Ref<Collider> other) override;

private:
    Ref<Object> centerOfMass;
    float retriggerWaitTime = 0.25f;
    float threshold = 5;  // how far the body must have moved in one step

    Ref<Character> character;
    Vec3 lastPosition;
    bool shouldPlayBumpSound = false;
    float silentUntil = 0;

    REFLECT(JellyBumpCheck, Component, centerOfMass, retriggerWaitTime, threshold)
};

}  // namespace Brennik::Tolvik
