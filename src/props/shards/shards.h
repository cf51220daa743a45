#pragma once

#include "common/material_type.h"
#include "framework/pools/component_pool.h"

namespace Brennik::Engine {
class Model;
class RigidBody;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

/// The kinds of debris that any prop can borrow. `None` is a prop's own.
ENUMERATION(ShardType, None, Shard, Crumb, Flat, Splinter)

/// A flying piece of something that broke, which clinks like it when it lands.
class ShardVisuals : public Component, public IMaterialType {
public:
    void OnValidate() override;
    void OnCreate() override;

    /// By its place in the colour atlas.
    void SetColor(int colorIndex);
    /// Puts it there at rest, whatever its last flight left of it.
    void Place(Vec3 position, Quat rotation);
    Ref<RigidBody> Body() const { return rigidbody; }
    /// Lets the time pass, and dwindles to nothing at its end.
    Routine LifeTimeSequence(float time);

    MaterialType GetMaterialType() const override { return materialType; }
    void SetMaterialType(MaterialType value) { materialType = value; }
    ShardType GetShardType() const { return shardType; }
    void SetType(ShardType value) { shardType = value; }

private:
    Ref<RigidBody> rigidbody;
    Ref<Model> renderer;
    float shrinkTime = 0.25f;

    ShardType shardType = ShardType::None;
    MaterialType materialType = MaterialType::Default;

    REFLECT(ShardVisuals, Component, rigidbody, renderer, shrinkTime)
};

/// A scene's stock of one kind of debris.
class ShardPool : public Pools::ComponentPool<ShardVisuals> {
public:
    void OnStart() override;

    ShardType GetShardType() const { return shardType; }

private:
    ShardType shardType = ShardType::None;

    REFLECT(ShardPool, Pools::PoolBase, shardType)
};

/// Finds the pool of a kind: the one that started last, for as long as it lives.
namespace ShardPoolSelector {
void Register(Ref<ShardPool> pool);
/// None without a pool.
Ref<ShardVisuals> Fetch(ShardType type);
void Return(Ref<ShardVisuals> item);
}  // namespace ShardPoolSelector

}  // namespace Brennik::Tolvik
