/*
 * Keeps the score of one spawner and ties its targets' hits to it. ItemAdded subscribes to a
 * target and activates it, OnHit turns its hits into counters and points, and ItemRemoved ends the
 * subscription. The creating helpers place a copy of a template below the spawner.
 */
#include "props/spawners/targets/target_spawner.h"

#include "engine/render/debug/debug_draw.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

REGISTER(StubTargetSpawner)

void AbstractTargetSpawner::Reset() {
    invalidHits = validHits = points = 0;
    // The loop runs over a copy, so it stays valid if a reset changes the spawner's list.
    for (const Ref<SpawnTarget>& item : std::vector(SpawnedItems())) {
        if (item) item->Reset();
    }
    OnReset();
}

int AbstractTargetSpawner::RemainingTargets() const {
    const auto inPlay = std::ranges::count_if(SpawnedItems(), [](auto& item) { return item && item->InPlay(); });
    // With 5 to spawn, 3 held and 2 of these in play, 2 + 2 = 4 remain. The floor of 0 keeps
    // surplus items from cancelling targets in play.
    return std::max(GetTotalNumberOfItemsToSpawn() - ItemCount(), 0) + int(inPlay);
}

void AbstractTargetSpawner::OnGizmosSelected() {
    Gizmos::SetColor({0, 0, 0, 0.25f});
    Gizmos::Cube(object->Position(), {1, 0.1f, 1});
}

void AbstractTargetSpawner::ItemAdded(Ref<SpawnTarget> item) {
    OnItemAdded(item);
    item->OnHit.Add(this, &AbstractTargetSpawner::OnHit);
    item->Activate();
    OnTargetAdded(item);
}

void AbstractTargetSpawner::ItemRemoved(Ref<SpawnTarget> item) {
    OnItemRemoved(item);
    item->Deactivate();
    item->OnHit.Remove(this, &AbstractTargetSpawner::OnHit);
    // Comes last because by default it destroys the target, which the lines above still use.
    OnTargetRemoved(item);
}

Ref<SpawnTarget> AbstractTargetSpawner::CreateAt(const Template& original, Vec3 position) const {
    return Instantiate<SpawnTarget>(original, position, SpawnTarget::Of(original)->Rotation(), Owner());
}

Ref<SpawnTarget> AbstractTargetSpawner::CreateHere(const Template& original, bool inheritTransform) const {
    if (!inheritTransform) return CreateAt(original, PointAbove(original));
    return Instantiate<SpawnTarget>(SpawnTarget::Of(original)->Owner(), object->Position(), object->Rotation(),
                                    Owner());
}

Vec3 AbstractTargetSpawner::PointAbove(const Template& original) const {
    return object->Position() + Axis::Up * SpawnTarget::Of(original)->HeightOffset();
}

void AbstractTargetSpawner::OnHit(const TargetHitData& hit) {
    if (hit.HitType == HitType::Valid) {
        ++validHits;
        GameAudio::ValidHit();
    } else {
        ++invalidHits;
    }
    points += hit.Points;
    // Raised after the counters, so that listeners already find this hit in them.
    if (!hit.InPlay) OnItemOutOfPlay(hit.Item);
}

void AbstractSequenceTargetSpawner::Restart() {
    Teardown();
    Activate();
}

}  // namespace Brennik::Tolvik
