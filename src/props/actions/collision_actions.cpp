/*
 * Reactions of props and targets to being touched by soft bodies, solid colliders or triggers.
 * Most act at once on a rigid body, their own or that of the thing that touched them. The goal
 * action instead stores a verdict at the touch, which is read later when a shot is scored.
 */
#include "props/actions/collision_actions.h"

#include "characters/character.h"
#include "characters/jelly/jelly_force.h"
#include "engine/physics/rigid_body.h"
#include "platform/audio/game_audio.h"
#include "props/targets/spawn_target.h"

namespace Brennik::Tolvik {

void CollisionActionBounceAwayFromTarget::ExecuteJellyCollision(const JellyCollisionData& collision) {
    constexpr float topSpeed = 5;
    // Replaces the velocity instead of adding to it, and points it against the contact normal.
    // With a unit normal, a multiplier of 3 gives speed 3, while 8 is cut to 5.
    GetComponent<RigidBody>()->SetVelocity(ClampLength(-collision.contact.normal * BouncePowerMultiplier, topSpeed));
    Quack();
}

void CollisionActionBounceAwayFromTarget::Quack() const { GameAudio::DuckQuack(object->Position(), 1); }

/// Changes its body's drag at any touch, and its gravity when it touches a character.
class CollisionActionModifyRigidbody : public CollisionAction {
public:
    void ExecuteJellyCollision(const JellyCollisionData&) override {
        // Gravity is set at every such touch, with no flag to leave it alone as modifyDrag does
        // for drag. With the default settings a character's touch switches it off.
        GetComponent<RigidBody>()->SetGravity(enableGravity);
        ApplyDrag();
    }
    void ExecuteEngineCollision(const Collision&) override { ApplyDrag(); }
    void ExecuteEngineTrigger(Ref<Collider>) override { ApplyDrag(); }

private:
    void ApplyDrag() const {
        if (modifyDrag) GetComponent<RigidBody>()->SetDrag(drag);
    }

    bool enableGravity = false;
    bool modifyDrag = false;
    float drag = 0;

    REFLECT(CollisionActionModifyRigidbody, CollisionAction, enableGravity, modifyDrag, drag)
};

/// Mass times squared speed.
ENUMERATION(FallThreshold, Low = 1000, Medium = 3000, High = 6000)

/// Knocks over a character that it flies into hard enough.
class CollisionActionPushActor : public CollisionAction {
public:
    void ExecuteJellyCollision(const JellyCollisionData& collision) override {
        const Ref<RigidBody> body = GetInChildren<RigidBody>();
        // The product must exceed the threshold. At Medium, a mass of 30 at speed 10 gives exactly
        // 3000 and does nothing, while speed 11 gives 3630 and knocks the character over.
        if (SquaredLength(body->Velocity()) * body->Mass() <= float(int(fallThreshold))) return;
        collision.character->Fall();
        JellyForce::Prop(collision.actor, collision.contact.point, body->Velocity(), collision.contact.normal);
    }

private:
    FallThreshold fallThreshold = FallThreshold::Medium;

    REFLECT(CollisionActionPushActor, CollisionAction, fallThreshold)
};

// The order must match vectorDirections, which Judge indexes with these values.
ENUMERATION(Directions, Up, Left, Right, Down)

/// Makes a goal of its target: a shot scores only if the last thing to touch it was going the right way.
class CollisionActionScoreFromGoal : public CollisionAction, public ITargetScoreModifier {
public:
    void ExecuteEngineCollision(const Collision& collision) override { Judge(collision.collider); }
    void ExecuteEngineTrigger(Ref<Collider> trigger) override { Judge(trigger); }

    // Reads the verdict of the last Judge, so a shot before any touch scores 0. A goal never
    // counts as a bullseye, wherever it was hit.
    int Calculate(Vec3, int basePoints, bool& bullseye) const override {
        bullseye = false;
        return validScore ? basePoints : 0;
    }

private:
    static constexpr std::array vectorDirections{Axis::Up, Axis::Left, Axis::Right, Axis::Down};

    void Judge(Ref<Collider> other) {
        const Ref<RigidBody> body = other->GetInParents<RigidBody>();
        // Things without a body, such as fixed scenery, leave the earlier verdict standing.
        if (!body) return;
        // Any motion with a part along the direction counts: for Up, a velocity of (1, 3, 0) gives
        // 3 and is valid, while level flight gives 0 and isn't.
        validScore = glm::dot(vectorDirections.at(size_t(direction)), body->Velocity()) > 0;
        // The body is destroyed whichever way it was going.
        if (destroyProjectile) Destroy(body->Owner(), destroyDelay);
    }

    Directions direction = Directions::Up;  // in the world
    bool destroyProjectile = false;
    float destroyDelay = 0;

    bool validScore = false;

    REFLECT(CollisionActionScoreFromGoal, CollisionAction, direction, destroyProjectile, destroyDelay)
};

REGISTER(CollisionActionBounceAwayFromTarget)
REGISTER(CollisionActionModifyRigidbody)
REGISTER(CollisionActionPushActor)
REGISTER(CollisionActionScoreFromGoal)

}  // namespace Brennik::Tolvik
