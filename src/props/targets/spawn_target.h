#pragma once

#include "platform/audio/prop_audio_triggers.h"
#include "props/abstract_prop.h"
#include "props/actions/action_player.h"
#include "stage/pose/pose_controllable.h"

namespace Brennik::Tolvik {

class SpawnTarget;

/// The report of one counted hit.
struct TargetHitData {
    Tolvik::HitType HitType = Tolvik::HitType::Valid;
    int Points = 0;      // never below 0
    bool InPlay = true;  // after this hit
    Ref<SpawnTarget> Item;
};

/// On a target's own object, adds to what a hit is worth. A target without one scores nothing.
class ITargetScoreModifier {
public:
    virtual ~ITargetScoreModifier() = default;
    virtual int Calculate(Vec3 hitPoint, int basePoints, bool& bullseye) const = 0;
};

/// A part of a target that must know when a spawner moves or hides it.
class IStateStateModifier {
public:
    virtual ~IStateStateModifier() = default;
    virtual void SetVisibility(bool) {}
    virtual void SetPosition(Vec3) {}
};

/// A piece of a target that takes shots and passes them on to it.
class SpawnSubTarget : public Component, public IDamageable {
public:
    void Initialize() { group = GetInParents<IDamageableGroup>(); }

    Ref<IDamageableGroup> DamageableGroup() const override { return group; }
    void SetDamageableGroup(Ref<IDamageableGroup> value) override { group = value; }
    void TakeDamage(DamageData damage) override { OnHit(damage); }

    Event<DamageData> OnHit;

private:
    Ref<IDamageableGroup> group;
};

/// The thing to shoot in a mission: it runs its actions, counts hits against its durability and reports their points.
class SpawnTarget : public DamageableProp, public IPhysicsListener, public IPoseControllable, public IInPlay {
public:
    /// The one on a template's root; throws a `ContentError` when there is none.
    static Ref<SpawnTarget> Of(const Template& original);

    void OnCreate() override;
    void OnStart() override { Actions(); }
    void OnUpdate() override { Actions().Tick(); }

    void Activate() override;
    void Deactivate() override;
    /// Puts back its actions and its pose, but not its hit count.
    void Reset();

    void TakeDamage(DamageData damage) override;
    /// Takes this as its last hit, however many it had left. Nothing happens to one that is out of play.
    void FinishOff(DamageData damage);
    void SetDamageableGroup(Ref<IDamageableGroup>) override {}

    bool InPlay() const override { return durability == 0 || hits < durability; }
    int Durability() const { return durability; }
    void SetHits(int count) { hits = count; }
    /// How far above itself a spawner places it.
    float HeightOffset() const { return heightOffset; }
    /// `Invalid` for a decoy, on which every hit is a mistake.
    HitType GetHitType() const { return hitType; }

    void SetPosition(Vec3 position);
    void SetVisibility(bool value);

    Vec3 Position() const override { return object->Position(); }
    Quat FrameRotation() const override { return frameRotation; }
    void SetFrameRotation(Quat rotation) override { frameRotation = rotation; }
    Quat Rotation() const override { return object->Rotation(); }
    void SetRotation(Quat rotation) override { object->SetRotation(rotation); }

    void OnJellyCollisionEnter(const JellyCollisionData& data) override { Actions().JellyCollision(data); }
    void OnContactBegin(const Collision& collision) override { Actions().EngineCollision(collision); }
    void OnOverlapBegin(Ref<Collider> other) override { Actions().EngineTrigger(other); }

    Event<const TargetHitData&> OnHit;

private:
    /// Built on first use, since a spawner activates its target before that has started.
    ActionPlayer& Actions();
    void CountHit(const DamageData& damage);

    int points = 0;
    float heightOffset = 0;
    int durability = 0;  // the hits that take it out of play; 0 for never
    bool isBullseye = false;
    HitType hitType = HitType::Valid;

    std::vector<Ref<IStateStateModifier>> stateModifiers;
    std::vector<Ref<SpawnSubTarget>> subTargets;
    std::optional<ActionPlayer> actionPlayer;
    int hits = 0;
    Quat frameRotation;

    REFLECT(SpawnTarget, AbstractProp, points, heightOffset, durability, isBullseye, hitType)
};

}  // namespace Brennik::Tolvik
