/*
 * Gathers the spawners, props and safe area of a mission, starts and stops them together, and adds
 * up what the spawners count. OnCreate fills the lists that the rest works on, so it must run
 * before Activate. A spawner's event is raised again as the level's own; while the level is
 * active, OnItemAdded also feeds the safe area, whose arrivals come back out as
 * OnItemEnterSafeArea. The loader tears the old level down before it makes the next.
 */
#include "modes/skillshot/missions/mission_level.h"

#include "engine/render/debug/debug_draw.h"
#include "stage/camera/camera_target.h"
#include "stage/pose/pose_controllable.h"

namespace Brennik::Tolvik {

REGISTER(SkeetLevel)
REGISTER(LevelDesign)

void MissionLevel::OnCreate() {
    if (!safeArea) safeArea = GetInChildren<MissionSafeArea>(Include::Inactive);
    poseTarget = GetInChildren<PoseTarget>();
    FindSpawners();
    if (obstaclesParent) {
        props = obstaclesParent->GetAllInChildren<AbstractProp>();
    } else {
        Log::Warning("Missing obstacles parent. Please assign it in the inspector.");
    }

    const auto passOn = [this](Event<Ref<SpawnTarget>>& from, Event<Ref<SpawnTarget>>& to) {
        from.Add(this, [&to](Ref<SpawnTarget> item) { to(item); });
    };
    passOn(safeArea->OnEnterSafeArea, OnItemEnterSafeArea);
    for (const Ref<AbstractTargetSpawner>& spawner : allSpawners) {
        passOn(spawner->OnItemAdded, OnItemAdded);
        passOn(spawner->OnItemRemoved, OnItemRemoved);
        passOn(spawner->OnItemOutOfPlay, OnItemOutOfPlay);
    }
}

void MissionLevel::FindSpawners() {
    if (onMissionActivateSpawnersParent) {
        allSpawners = mainSpawners = onMissionActivateSpawnersParent->GetAllInChildren<AbstractTargetSpawner>();
    }
    if (!otherSpawnersParent) return;
    for (const Ref<AbstractTargetSpawner>& spawner : otherSpawnersParent->GetAllInChildren<AbstractTargetSpawner>()) {
        // A spawner found under both parents must be listed once, or Sum would count it twice and
        // its events would be passed on twice.
        if (std::ranges::find(allSpawners, spawner) == allSpawners.end()) allSpawners.push_back(spawner);
    }
}

void MissionLevel::OnGizmos() {
    Gizmos::SetColor(Color::White);
    Gizmos::WireCube({0, 1, 0}, {0.8f, 2, 0.8f});  // where the player stands
}

void MissionLevel::Activate() {
    // Comes before the spawners start, so that the safe area also hears of targets added during
    // their Activate.
    OnItemAdded.Add(safeArea.Get(), &MissionSafeArea::AddSpawnTarget);
    for (const Ref<AbstractTargetSpawner>& spawner : mainSpawners) spawner->Activate();
    levelLogic = Start(LevelLogic());
    for (const Ref<AbstractProp>& prop : props) {
        if (prop) prop->Activate();
    }
}

void MissionLevel::Deactivate() {
    levelLogic.Stop();
    OnItemAdded.RemoveAll(safeArea.Get());
    // Spawners may have been destroyed during play. The loop below and the one in Teardown call
    // them without a check, and rely on this.
    std::erase(allSpawners, nullptr);
    for (const Ref<AbstractTargetSpawner>& spawner : allSpawners) spawner->Deactivate();
    for (const Ref<AbstractProp>& prop : props) {
        if (prop) prop->Deactivate();
    }
    safeArea->Clear();
}

void MissionLevel::Teardown() {
    Deactivate();
    for (const Ref<AbstractTargetSpawner>& spawner : allSpawners) spawner->Teardown();
    Destroy(Owner());
}

const std::vector<Ref<CameraTarget>>& MissionLevel::GetCameraTargets() {
    if (!cachedCameraTargets.empty()) return cachedCameraTargets;

    const Vec3 min = safeArea->GetBounds().Min();
    const Vec3 size = safeArea->GetBounds().Size();
    const Ref<Object> parent = Object::Create("Runtime Camera Targets", Owner());
    // A safe area of size (9, 2, 6) has its minimum at (0, 0, -3), which gives the corners (0, 0,
    // -3), (9, 0, -3), (0, 0, 3) and (9, 0, 3), and the top (4.5, 2, 0).
    for (const Vec3& point : {min, min + Vec3(size.x, 0, 0), min + Vec3(0, 0, size.z), min + Vec3(size.x, 0, size.z),
                              Vec3(size.x / 2, size.y, 0)}) {
        const Ref<Object> target = Object::Create(fmt::format("Runtime Target {}", parent->ChildCount() + 1), parent);
        target->SetLocalPosition(point);
        cachedCameraTargets.push_back(target->AddComponent<CameraTarget>());
    }
    return cachedCameraTargets;
}

bool MissionLevel::Expired() const {
    // A spawner that is gone counts as expired, and so does a level without spawners.
    return std::ranges::all_of(allSpawners, [](const auto& spawner) { return !spawner || spawner->Expired(); });
}

int MissionLevel::Sum(int (AbstractTargetSpawner::*counter)() const) const {
    int sum = 0;
    for (const Ref<AbstractTargetSpawner>& spawner : allSpawners) {
        if (spawner) sum += (*spawner.*counter)();
    }
    return sum;
}

void SkeetLevel::OnValidate() {
    if (!Mission()) throw ContentError("a mission level needs a mission");
    if (!GetInChildren<MissionSafeArea>(Include::Inactive)) throw ContentError("a mission level needs a safe area");
}

void MissionLevelLoader::LoadLevel(const Template& original) {
    UnloadLevel();
    level = Instantiate<MissionLevel>(original);
}

void MissionLevelLoader::UnloadLevel() {
    // `level` is emptied first, so that whatever Teardown sets off no longer finds the old level
    // through Level().
    if (const Ref<MissionLevel> old = std::exchange(level, nullptr)) old->Teardown();
}

void LevelDesign::OnGizmos() {
    if (mode == SafeAreaMode::None) return;
    const Vec3 size(mode == SafeAreaMode::Close ? 6 : mode == SafeAreaMode::Medium ? 12 : 24, 4, 0);
    Gizmos::SetColor(Color::Red);
    // The shift by half the size makes the box start at the object and reach along +x and up: for
    // Close, x runs from 0 to 6 and y from 0 to 4 relative to it.
    Gizmos::WireCube(object->Position() + size / 2.0f, size);
}

}  // namespace Brennik::Tolvik
