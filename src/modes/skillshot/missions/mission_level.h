#pragma once

#include "common/mission_level.h"
#include "modes/arena.h"
#include "modes/skillshot/missions/mission_info.h"
#include "modes/skillshot/missions/mission_safe_area.h"
#include "props/spawners/targets/spawn_group.h"

namespace Brennik::Tolvik {

class CameraTarget;
class PoseTarget;

/// All that one mission is played on: its rules, spawners and obstacles. It sums up its spawners' counters and passes
/// their events on.
class MissionLevel : public Component, public ISpawnedItemInfoProvider {
public:
    void OnCreate() override;
    void OnGizmos() override;

    void Activate();
    void Deactivate();
    /// Destroys it, with all that it has spawned.
    void Teardown();

    Ref<MissionInfo> Mission() const { return mission; }
    int TotalStars() const { return mission ? mission->StarsTotal() : 0; }
    ArenaEnvironmentMode ArenaMode() const { return arenaMode; }
    /// What the weapon turns to in place of the targets, if anything.
    Ref<PoseTarget> GetPoseTarget() const { return poseTarget; }
    Ref<MissionSafeArea> GetSafeArea() const { return safeArea; }
    /// The safe area's four bottom corners and the middle of its top.
    const std::vector<Ref<CameraTarget>>& GetCameraTargets();

    int RemainingTargets() const override { return Sum(&AbstractTargetSpawner::RemainingTargets); }
    int ItemCount() const override { return Sum(&AbstractTargetSpawner::ItemCount); }
    int InvalidHits() const override { return Sum(&AbstractTargetSpawner::InvalidHits); }
    int ValidHits() const override { return Sum(&AbstractTargetSpawner::ValidHits); }
    int Points() const override { return Sum(&AbstractTargetSpawner::Points); }
    bool Expired() const override;

    Event<Ref<SpawnTarget>> OnItemAdded, OnItemRemoved, OnItemOutOfPlay, OnItemEnterSafeArea;

protected:
    /// Runs while the level is active.
    virtual Routine LevelLogic() = 0;

private:
    void FindSpawners();
    int Sum(int (AbstractTargetSpawner::*counter)() const) const;

    ArenaEnvironmentMode arenaMode = ArenaEnvironmentMode::Infinite;
    Ref<Object> onMissionActivateSpawnersParent;
    Ref<Object> otherSpawnersParent;  // of those that a button or an action starts
    Ref<Object> obstaclesParent;
    Ref<MissionInfo> mission;
    Ref<MissionSafeArea> safeArea;
    std::vector<Ref<AbstractTargetSpawner>> mainSpawners;
    std::vector<Ref<AbstractTargetSpawner>> allSpawners;
    std::vector<Ref<AbstractProp>> props;
    Ref<PoseTarget> poseTarget;
    std::vector<Ref<CameraTarget>> cachedCameraTargets;
    RoutineHandle levelLogic;

    REFLECT(MissionLevel, Component, arenaMode, onMissionActivateSpawnersParent, otherSpawnersParent, obstaclesParent,
            mission, safeArea)
};

/// A level of the skill-shot mode, in which the spawners do all the work.
class SkeetLevel : public MissionLevel, public IMissionLevel {
public:
    void OnValidate() override;
    int Stars() const override { return TotalStars(); }

protected:
    Routine LevelLogic() override { return {}; }
};

/// Keeps one level in the scene at a time.
class MissionLevelLoader {
public:
    void LoadLevel(const Template& original);
    void UnloadLevel();
    Ref<MissionLevel> Level() const { return level; }

private:
    Ref<MissionLevel> level;
};

/// A spawn group that shows a designer how much room there is.
class LevelDesign : public SpawnGroup {
public:
    NESTED_ENUMERATION(SafeAreaMode, None, Close, Medium, Large)

    void OnGizmos() override;

private:
    SafeAreaMode mode = SafeAreaMode::Close;

    REFLECT(LevelDesign, SpawnGroup, mode)
};

}  // namespace Brennik::Tolvik
