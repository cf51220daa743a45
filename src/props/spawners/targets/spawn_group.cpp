/*
 * Relays orders to a list of spawners, and their events back to its own listeners. OnCreate
 * gathers that list once and subscribes to each spawner in it. Before it has run, orders reach
 * nobody and sums are zero.
 */
#include "props/spawners/targets/spawn_group.h"

namespace Brennik::Tolvik {

REGISTER(SpawnGroup)

void SpawnGroup::OnCreate() {
    spawners = GetAllInChildren<AbstractTargetSpawner>();
    for (const Ref<AbstractTargetSpawner>& spawner : spawners) {
        spawner->OnItemAdded.Add(this, [this](Ref<SpawnTarget> item) { OnItemAdded(item); });
        spawner->OnItemRemoved.Add(this, [this](Ref<SpawnTarget> item) { OnItemRemoved(item); });
        spawner->OnItemOutOfPlay.Add(this, [this](Ref<SpawnTarget> item) { OnItemOutOfPlay(item); });
    }
}

Ref<SpawnTarget> SpawnGroup::FirstTarget() const {
    return spawners.empty() ? nullptr : spawners.front()->FirstTarget();
}

void SpawnGroup::SetSpawnerPosition(Vec3 position) {
    for (const Ref<AbstractTargetSpawner>& spawner : spawners) spawner->SetSpawnerPosition(position);
}

bool SpawnGroup::Expired() const {
    // True for a group without spawners; otherwise one spawner that has not expired is enough to
    // make it false.
    return std::ranges::all_of(spawners, [](auto& spawner) { return spawner->Expired(); });
}

void SpawnGroup::ForAll(void (AbstractTargetSpawner::*operation)()) {
    for (const Ref<AbstractTargetSpawner>& spawner : spawners) ((*spawner).*operation)();
}

int SpawnGroup::Sum(int (AbstractTargetSpawner::*counter)() const) const {
    int sum = 0;
    for (const Ref<AbstractTargetSpawner>& spawner : spawners) sum += ((*spawner).*counter)();
    return sum;
}

}  // namespace Brennik::Tolvik
