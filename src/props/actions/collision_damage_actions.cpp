/*
 * Turns collisions into damage on the object's own IDamageable, so that a touch goes through the
 * same TakeDamage as a shot. The actions differ in which touches count and how much they deal. One
 * arms itself after a delay, and the death zone action first advances the hit counters so that a
 * single blow is enough.
 */
#include "engine/render/particles/particle_system.h"
#include "props/actions/hit/destroy_target.h"
#include "props/actions/hit/split_actions.h"
#include "props/markers.h"
#include "props/targets/spawn_target.h"

namespace Brennik::Tolvik {

/// Turns a touch into a hit on its own object.
class CollisionDamageAction : public CollisionAction {
protected:
    static constexpr float lethalDamage = 10000;
    static constexpr float usualForce = 3500;

    void Deal(float amount, float force) const {
        DamageData data;
        data.Damage = amount;
        data.HitType = missionHitType;
        data.Force = force;
        // On an object that can't take damage, the touch has no effect.
        if (const Ref<IDamageable> damageable = GetComponent<IDamageable>()) damageable->TakeDamage(data);
    }

private:
    HitType missionHitType = HitType::Invalid;

    REFLECT(CollisionDamageAction, CollisionAction, missionHitType)
};

/// Runs its object's hit actions when a character bumps into it.
class CollisionActionEnableJellyToCallActions : public CollisionDamageAction {
public:
    // Deals no damage but still carries the usual force, so the object is hit without being worn
    // down.
    void ExecuteJellyCollision(const JellyCollisionData&) override { Deal(0, usualForce); }
};

/// Breaks its object on the ground, a wall or a character, but not on another target, nor as it leaves its trap.
class CollisionActionTakeDamage : public CollisionDamageAction {
public:
    // Touches are ignored until Arm has waited 0.3 seconds, unless content sets
    // enableCollisionBool from the start.
    void Initialize() override { Start(Arm()); }

    void ExecuteJellyCollision(const JellyCollisionData&) override {
        if (enableCollisionBool && workWithSoftBodies) Deal(lethalDamage, forceValue);
    }

    void ExecuteEngineCollision(const Collision& collision) override {
        const Ref<Object> other = collision.collider->HitObject();
        // What it strikes must itself be an IDamageable, so scenery without one doesn't break it.
        if (enableCollisionBool && other->GetComponent<IDamageable>() && !other->GetComponent<SpawnTarget>()) {
            Deal(lethalDamage, forceValue);
        }
    }

private:
    static constexpr float armingDelay = 0.3f;

    Routine Arm() {
        co_await Seconds(armingDelay);
        enableCollisionBool = true;
    }

    bool enableCollisionBool = false;
    bool workWithSoftBodies = false;
    float forceValue = usualForce;

    REFLECT(CollisionActionTakeDamage, CollisionDamageAction, enableCollisionBool, workWithSoftBodies, forceValue)
};

/// Finishes its target off, with a splash, when that falls into a death zone.
class CollisionActionTakeDamageFromZone : public CollisionDamageAction {
public:
    // ExecuteEngineTrigger uses the SpawnTarget without checking for it, so its absence is
    // reported here.
    void OnValidate() override {
        if (!GetComponent<SpawnTarget>()) throw ContentError("only a SpawnTarget can take damage from a zone");
    }

    void Initialize() override {
        // Created ahead of time under the owner, ready for Splash to detach and play.
        if (particleTemplate) particleObject = Instantiate(particleTemplate, Owner());
    }

    // After a splash the particles are no longer below the target and wouldn't go with it, so they
    // are destroyed explicitly.
    void OnDestroy() override { Destroy(particleObject); }

    void ExecuteEngineTrigger(Ref<Collider> trigger) override {
        if (!trigger->GetComponent<IDamageable>() || !trigger->GetComponent<TargetDeathZone>()) return;
        // The splash comes before the check for play, so a target that is already out still makes
        // one.
        Splash();

        const Ref<SpawnTarget> target = GetComponent<SpawnTarget>();
        if (!target->InPlay()) return;
        // Leaves the count one hit short: a durability of 3 gives 2. The target and its split and
        // destroy actions each keep their own count, so all that exist must be set before Deal
        // lands the last hit.
        const int allButOne = target->Durability() - 1;
        target->SetHits(allButOne);
        if (const auto split = GetComponent<HitActionSplitProp>()) split->SetHits(allButOne);
        if (const auto destroy = GetComponent<HitActionDestroyTarget>()) destroy->SetHits(allButOne);
        Deal(lethalDamage, usualForce);
    }

private:
    void Splash() const {
        if (!particleObject) return;
        // Detached first so that the effect stays where the target fell in, whatever then becomes
        // of the target. The new pose takes the target's position but not its rotation.
        particleObject->SetParent(nullptr, Keep::World);
        particleObject->SetPose(object->Position(), {});
        for (const Ref<ParticleSystem>& system : particleObject->GetAllInChildren<ParticleSystem>()) system->Play();
    }

    Template particleTemplate;

    Ref<Object> particleObject;

    REFLECT(CollisionActionTakeDamageFromZone, CollisionDamageAction, particleTemplate)
};

REGISTER(CollisionActionEnableJellyToCallActions)
REGISTER(CollisionActionTakeDamage)
REGISTER(CollisionActionTakeDamageFromZone)

}  // namespace Brennik::Tolvik
