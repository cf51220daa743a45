#pragma once

#include "props/actions/action.h"
#include "props/shards/shards.h"

namespace Brennik::Tolvik {

/// What the two ways of shattering a prop share: when it breaks, and where the pieces start and fly.
class AbstractSplitAction : public HitAction {
public:
    void Initialize() override { Restore(); }
    void OnGizmosSelected() override;

    int Hits() const { return hits; }
    void SetHits(int count) { hits = count; }

protected:
    /// Hides the intact parts, with the sound of their breaking.
    void Shatter();
    void SetIntactPartsActive(bool value) const;
    Vec3 RandomDebrisPoint() const;
    Vec3 PushCenter(const DamageData& damage) const;
    float PushStrength(const DamageData& damage) const;
    float RandomShardSize() const { return Random::Range(minimumShardSize, maximumShardSize); }
    float RandomLifeTime() const { return Random::Range(lifeTime - 1, lifeTime + 1); }
    MaterialType Material() const;

    bool explosionForceInProjectileDirection = false;
    int hitsRequiredToSplit = 1;
    float radius = 1;  // of the cloud of shards
    float maximumShardSize = 1;
    float minimumShardSize = 0.5f;
    float lifeTime = 3;
    float hitForceDivider = 500;
    Vec3 explosionPositionModifier;  // both in the prop's own space
    Vec3 debrisPositionModifier;
    std::vector<Ref<Object>> objectsToDisableWhenSplit;
    int colorIndex = 0;

    int hits = 0;

    REFLECT(AbstractSplitAction, HitAction, explosionForceInProjectileDirection, hitsRequiredToSplit, radius,
            maximumShardSize, minimumShardSize, lifeTime, hitForceDivider, explosionPositionModifier,
            debrisPositionModifier, objectsToDisableWhenSplit, colorIndex)
};

/// Shatters a prop into shards of its own, or into borrowed ones of a common kind.
class HitActionSplitProp : public AbstractSplitAction {
public:
    void OnCreate() override;
    void OnDisable() override;
    void Execute(DamageData damage) override;

private:
    Ref<ShardVisuals> TakeShard(int index) const;
    void Throw(Ref<ShardVisuals> shard, const DamageData& damage);
    Routine Fly(Ref<ShardVisuals> shard);
    void Release(Ref<ShardVisuals> shard) const;
    void CleanUp();

    bool validateHit = false;  // only a valid hit splits it
    int amount = 10;
    ShardType shardType = ShardType::None;
    std::vector<Template> shards;  // taken in turn, for `None`
    bool useDynamicColor = false;

    std::vector<Ref<ShardVisuals>> shardsList;

    REFLECT(HitActionSplitProp, AbstractSplitAction, validateHit, amount, shardType, shards, useDynamicColor)
};

}  // namespace Brennik::Tolvik
