/*
 * Hides a prop's intact parts once enough hits have landed and blasts shards out around it. The
 * base class supplies the positions, push and random ranges to two variants. One gets its shards
 * at the moment of breaking, from a pool or from templates, and lists those in flight so that they
 * can be released early. The other builds two hidden sets on reset, shows the one that matches the
 * hit, and has both destroyed after a delay.
 */
#include "props/actions/hit/split_actions.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/debug/debug_draw.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

void AbstractSplitAction::OnGizmosSelected() {
    Gizmos::SetColor(Color::Cyan);
    Gizmos::WireSphere(object->ToWorld(debrisPositionModifier), radius);
    Gizmos::Sphere(object->ToWorld(explosionPositionModifier), 0.2f);
}

void AbstractSplitAction::Shatter() {
    SetIntactPartsActive(false);
    if (GetComponent<IMaterialType>()) GameAudio::PlayObjectMaterialShatter(Material(), Owner());
}

void AbstractSplitAction::SetIntactPartsActive(bool value) const {
    for (const Ref<Object>& part : objectsToDisableWhenSplit) {
        if (part) part->SetActive(value);
    }
}

Vec3 AbstractSplitAction::RandomDebrisPoint() const {
    return object->ToWorld(debrisPositionModifier) + Random::InsideUnitSphere() * radius;
}

// The first choice lies one Direction back from the hit point, so that the blast drives the shards
// onwards along the shot.
Vec3 AbstractSplitAction::PushCenter(const DamageData& damage) const {
    return explosionForceInProjectileDirection ? damage.HitPoint - damage.Direction
                                               : object->ToWorld(explosionPositionModifier);
}

// A force of 1000 with the default divider of 500 gives 2; a divider of 0 leaves the force as it
// is.
float AbstractSplitAction::PushStrength(const DamageData& damage) const {
    return hitForceDivider != 0 ? damage.Force / hitForceDivider : damage.Force;
}

MaterialType AbstractSplitAction::Material() const {
    const Ref<IMaterialType> material = GetComponent<IMaterialType>();
    return material ? material->GetMaterialType() : MaterialType::Default;
}

void HitActionSplitProp::OnCreate() {
    resetValues.AddAction([this] { CleanUp(); }, [this] { hits = 0; });
}

void HitActionSplitProp::OnDisable() {
    CleanUp();
    SetIntactPartsActive(true);
}

void HitActionSplitProp::Execute(DamageData damage) {
    if (++hits != hitsRequiredToSplit || (validateHit && damage.HitType != HitType::Valid)) return;
    Shatter();
    if (shardType == ShardType::None && shards.empty()) {
        return Log::Warning("Shards is empty, needs to be popultated or choose a ShardType");
    }
    for (int i = 0; i < amount; ++i) {
        if (const Ref<ShardVisuals> shard = TakeShard(i)) Throw(shard, damage);
    }
}

// Execute has already turned away an empty list for `None`, so the remainder is defined: with
// three templates, index 7 takes the second. A template without ShardVisuals gives null, which
// Execute passes over.
Ref<ShardVisuals> HitActionSplitProp::TakeShard(int index) const {
    if (shardType != ShardType::None) return ShardPoolSelector::Fetch(shardType);
    const Template& original = shards[index % shards.size()];
    return original->GetComponent<ShardVisuals>() ? Instantiate<ShardVisuals>(original) : nullptr;
}

void HitActionSplitProp::Throw(Ref<ShardVisuals> shard, const DamageData& damage) {
    constexpr float blastReach = 1.25f;
    constexpr float blastLift = 1;

    if (useDynamicColor) shard->SetColor(colorIndex);
    shard->Owner()->SetLocalScale(Vec3(RandomShardSize()));
    shard->SetMaterialType(Material());
    const Quat rotation = Random::Rotation();
    shard->Place(RandomDebrisPoint(), rotation);
    // With the default radius of 1 the blast reaches 1.25, a little past the cloud of shards when
    // both share a centre.
    shard->Body()->AddBlast(PushStrength(damage), PushCenter(damage), radius * blastReach, blastLift, Push::Impulse);
    shardsList.push_back(shard);
    Start(Fly(shard));
}

Routine HitActionSplitProp::Fly(Ref<ShardVisuals> shard) {
    co_await shard->LifeTimeSequence(RandomLifeTime());
    // Taken off the list before its release, so that CleanUp can't release the same shard again.
    std::erase(shardsList, shard);
    Release(shard);
}

void HitActionSplitProp::Release(Ref<ShardVisuals> shard) const {
    if (shardType != ShardType::None) return ShardPoolSelector::Return(shard);
    if (shard) Destroy(shard->Owner());
}

void HitActionSplitProp::CleanUp() {
    // Stopped before the shards are released, because a Fly that went on would release its shard a
    // second time.
    StopAllRoutines();
    for (const Ref<ShardVisuals>& shard : std::exchange(shardsList, {})) Release(shard);
}

/// Shatters a prop into one of two prepared sets of shards, so that the player sees whether the shot counted.
class HitActionSplitPropValidator : public AbstractSplitAction {
public:
    void OnCreate() override {
        resetValues.AddAction([this] {
            // The old sets must go before the new ones overwrite the only references held to them
            // here.
            DestroySets();
            validSet = BuildSet("ValidHit Shards", validatedHitShards, validAmount, useDynamicColorForValidShards);
            invalidSet =
                BuildSet("InvalidHit Shards", invalidatedHitShards, inValidAmount, useDynamicColorForInValidShards);
            hits = 0;
            hasSplit = false;
        });
    }

    // The sets stand at the scene's root, where nothing else would clear them away.
    void OnDestroy() override { DestroySets(); }

    void Execute(DamageData damage) override {
        // With hitsRequiredToSplit at 3, the first two hits return and the third splits. The sixth
        // also has no remainder, but hasSplit, set by the third, turns it away. The max keeps a
        // setting of 0 from dividing by zero.
        if (++hits % std::max(hitsRequiredToSplit, 1) != 0 || std::exchange(hasSplit, true)) return;
        Shatter();
        // Only an Invalid hit picks the invalid set; any other type gets the valid one. A set
        // without templates is null, and then nothing flies.
        if (const Ref<Object> set = damage.HitType == HitType::Invalid ? invalidSet : validSet) Explode(*set, damage);
        // This is the upper end of RandomLifeTime: with lifeTime at 3, shards last 2 to 4 seconds
        // and the sets go after 4, the unused one included.
        DestroySets(lifeTime + 1);
    }

private:
    static constexpr float blastRadius = 2;
    static constexpr float blastLift = 0.1f;

    Ref<Object> BuildSet(std::string name, const std::vector<Template>& templates, int amount, bool isColored) const {
        if (templates.empty()) return nullptr;
        const Ref<Object> set = Object::Create(std::move(name));
        set->SetActive(false);
        for (int i = 0; i < amount; ++i) {
            const Ref<Object> shard = Instantiate(templates[i % templates.size()], set);
            shard->SetLocalScale({RandomShardSize(), RandomShardSize(), RandomShardSize()});
            const Ref<ShardVisuals> visuals = shard->GetComponent<ShardVisuals>();
            if (isColored && visuals) visuals->SetColor(colorIndex);
        }
        return set;
    }

    void Explode(Object& set, const DamageData& damage) const {
        set.SetActive(true);
        for (const Ref<Object>& shard : set.Children()) {
            shard->SetPosition(RandomDebrisPoint());
            // Each shard template must carry a RigidBody, whereas ShardVisuals is optional.
            shard->GetComponent<RigidBody>()->AddBlast(PushStrength(damage), PushCenter(damage), blastRadius, blastLift,
                                                       Push::Impulse);
            // Drawn once, so that the visuals' sequence and the shard's destruction use the same
            // time.
            const float time = RandomLifeTime();
            if (const auto visuals = shard->GetComponent<ShardVisuals>())
                visuals->Start(visuals->LifeTimeSequence(time));
            Destroy(shard, time);
        }
    }

    void DestroySets(float delay = 0) const {
        Destroy(validSet, delay);
        Destroy(invalidSet, delay);
    }

    int validAmount = 10;
    int inValidAmount = 10;
    std::vector<Template> validatedHitShards;
    std::vector<Template> invalidatedHitShards;
    bool useDynamicColorForValidShards = false;
    bool useDynamicColorForInValidShards = false;

    Ref<Object> validSet;
    Ref<Object> invalidSet;
    bool hasSplit = false;

    REFLECT(HitActionSplitPropValidator, AbstractSplitAction, validAmount, inValidAmount, validatedHitShards,
            invalidatedHitShards, useDynamicColorForValidShards, useDynamicColorForInValidShards)
};

REGISTER(HitActionSplitProp)
REGISTER(HitActionSplitPropValidator)

}  // namespace Brennik::Tolvik
