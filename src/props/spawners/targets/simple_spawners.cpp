/*
 * Spawns single targets, timed bursts and a button, and adopts targets that already stand in the
 * level. Activation spawns, adopts or starts the burst routine. The button also listens, from its
 * start on, for its own target leaving play, and then activates another spawner.
 */
#include "props/spawners/targets/simple_spawners.h"

#include "engine/render/debug/debug_draw.h"
#include "props/spawners/targets/trap_spawners.h"

namespace Brennik::Tolvik {

REGISTER(SimpleTargetSpawner)
REGISTER(SimpleSpawner)
REGISTER(MysteryButtonSpawner)
REGISTER(AlreadyInPlaceTargetSpawner)
REGISTER(BurstSpawner)

void SimpleTargetSpawner::OnActivated() {
    if (spawnOnActivate) Spawn();
}

void MysteryButtonSpawner::OnStart() {
    if (const Ref<Collider> trigger = GetInChildren<Collider>()) trigger->Owner()->SetPosition(buttonPosition);
    OnItemOutOfPlay.Add(this, &MysteryButtonSpawner::StartCoinSpawner);
    coinSpawner->SetSpawnerPosition(spawnerPosition);
}

void MysteryButtonSpawner::StartCoinSpawner(Ref<SpawnTarget>) {
    // Disarmed first, so that a second target leaving play can't start the trap again.
    Disarm();
    coinSpawner->Activate();
}

void MysteryButtonSpawner::OnGizmosSelected() {
    Gizmos::SetColor(Color::Green);
    Gizmos::WireCube(buttonPosition, {1, 0.5f, 1});
    Gizmos::SetColor(Color::Cyan);
    Gizmos::WireSphere(spawnerPosition, 0.5f);
}

void AlreadyInPlaceTargetSpawner::OnActivated() {
    Log::Info("Find all already spawned items");
    for (const Ref<SpawnTarget>& target : GetAllInChildren<SpawnTarget>()) {
        // One that is already held is skipped, since ItemAdded would subscribe to its hits again.
        if (std::ranges::count(SpawnedItems(), target) > 0) continue;
        AddSpawnedItem(target);
        ItemAdded(target);
    }
}

Routine BurstSpawner::Sequence() {
    for (totalItems = bursts * items; totalItems > 0 && items > 0; totalItems -= items) {
        co_await Seconds(interval);
        for (int i = 0; i < items; ++i) Spawn();
    }
}

Ref<SpawnTarget> BurstSpawner::CreateItem() {
    return CreateAt(spawnTargetTemplate, PointAbove(spawnTargetTemplate) + Random::InsideUnitSphere() * scatter);
}

void BurstSpawner::OnTargetAdded(Ref<SpawnTarget> item) {
    // totalItems drops only after a whole burst, so with 2 bursts of 3 the names end in _6 three
    // times, then in _3.
    item->Owner()->SetName(fmt::format("{}_{}", spawnTargetTemplate.Name(), totalItems));
}

}  // namespace Brennik::Tolvik
