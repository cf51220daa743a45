/*
 * Lends out debris from one pool for each kind, and gets the pieces ready to fly and vanish. A
 * pool enters itself in the shared map when it starts. Fetch stamps the kind on each piece that it
 * hands out, and Return reads that stamp to find the pool again, so the type must not change in
 * between.
 */
#include "props/shards/shards.h"

#include "characters/look/character_visuals.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/model.h"
#include "platform/audio/prop_audio_triggers.h"

namespace Brennik::Tolvik {
namespace {

constexpr float smallestShare = 0.05f;  // a collider can't have no size

std::map<ShardType, Ref<ShardPool>> pools;

}  // namespace

REGISTER(ShardVisuals)
REGISTER(ShardPool)

void ShardVisuals::OnValidate() {
    if (!rigidbody) rigidbody = GetComponent<RigidBody>();
    if (!renderer) renderer = GetInChildren<Model>(Include::Inactive);
    if (!rigidbody || !renderer) throw ContentError("a shard needs a RigidBody and a Model");
}

void ShardVisuals::OnCreate() {
    // Uses the trigger that is already there or adds one, and marks it as debris either way.
    const Ref<RelativeVelocityAudioTrigger> audioTrigger = GetComponent<RelativeVelocityAudioTrigger>();
    (audioTrigger ? audioTrigger : object->AddComponent<RelativeVelocityAudioTrigger>())->isDebris = true;
}

void ShardVisuals::SetColor(int colorIndex) { renderer->SetTextureOffset(MatCapColor(colorIndex).ToVector2()); }

void ShardVisuals::Place(Vec3 position, Quat rotation) {
    object->SetPose(position, rotation);
    rigidbody->SetVelocity({});
    rigidbody->SetAngularVelocity({});
}

Routine ShardVisuals::LifeTimeSequence(float time) {
    // The shrinking is part of the given time: of 2 seconds, 1.75 pass here and the last 0.25 go
    // to the loop.
    co_await Seconds(time - shrinkTime);
    const Vec3 size = object->LocalScale();
    for (float left = shrinkTime; left > 0; left -= Time::Delta()) {
        // Scales from the size read before the loop, so the steps don't multiply. With 0.1 of 0.25
        // seconds left the share is 0.4, and it stops falling at 0.05.
        object->SetLocalScale(size * std::max(left / shrinkTime, smallestShare));
        co_await NextFrame();
    }
}

void ShardPool::OnStart() { ShardPoolSelector::Register(this); }

void ShardPoolSelector::Register(Ref<ShardPool> pool) { pools[pool->GetShardType()] = pool; }

Ref<ShardVisuals> ShardPoolSelector::Fetch(ShardType type) {
    // Looking up an unknown kind adds an empty entry, which reads as no pool.
    const Ref<ShardVisuals> item = pools[type] ? pools[type]->Fetch() : nullptr;
    if (item) item->SetType(type);
    return item;
}

void ShardPoolSelector::Return(Ref<ShardVisuals> item) {
    if (item && pools[item->GetShardType()]) pools[item->GetShardType()]->Return(item);
}

}  // namespace Brennik::Tolvik
