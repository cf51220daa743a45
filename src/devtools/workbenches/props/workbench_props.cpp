/*
 * Puts an armed character before one level design at a time and lets keys start and stop that
 * level's targets. Setup waits for the character before it loads the first level; after that
 * NextLevel swaps the level in currentLevel, which the other keys act on. Targets that come and go
 * reach OnItemAdded and OnItemRemoved, which keep the aiming and the camera in step.
 */
#include "characters/jelly/softbody_controller.h"
#include "devtools/workbenches/rigs/shooting_workbench.h"
#include "engine/core/log.h"
#include "engine/softbody/soft_body.h"
#include "modes/skillshot/missions/mission_level.h"
#include "props/targets/spawn_target.h"

namespace Brennik::Tolvik {

/// Plays level designs one after another, without a mission's rules.
class WorkbenchProps final : public ShootingWorkbench {
public:
    void OnValidate() override {
        // NextLevel takes a remainder by the number of levels, which for an empty list would be a
        // division by zero.
        if (levels.empty()) throw ContentError("`levels` needs at least one entry");
    }

    Routine Setup() override {
        co_await SpawnCharacter(DuelCameraAngle::Establishing);
        NextLevel();
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Alpha1, [this] { Begin(); }, "Begin"},
            {Key::Alpha2, [this] { StopTargets(*currentLevel); }, "End"},
            {Key::Alpha3, [this] { NextLevel(); }, "Next"},
            {Key::Alpha4, [this] { Scenes::ReplaceAll(object->GetScene()->Name()); }, "Reload Scene"},
            {Key::Alpha5, [this] { Fall(); }, "Character fall"},
        };
    }

private:
    void Begin() {
        targetSelector.ClearTargets();
        StartTargets(*currentLevel);
    }

    void NextLevel() {
        if (currentLevel) {
            // Comes before Destroy because it tears down and unsubscribes from a level that must
            // still exist.
            StopTargets(*currentLevel);
            Destroy(currentLevel->Owner());
        }
        // The index starts at -1, so the first call loads entry 0. With three levels the fourth
        // call raises it to 3, and 3 % 3 wraps to entry 0.
        currentLevel = Instantiate<LevelDesign>(levels[++levelIndex % levels.size()]);
        Log::Info("Loaded level: {}", currentLevel->Name());
    }

    void Fall() {
        player->ChangeState(Character::CharacterState::Enter);
        player->Fall();
        Log::Info("Character mass {}", player->GetSoftbodyController()->Actor()->Solver().TotalMass());
    }

    void OnItemAdded(Ref<SpawnTarget> target) override {
        // The base call is what makes the target available for aiming; without it the camera would
        // frame a target that the selector doesn't know.
        ShootingWorkbench::OnItemAdded(target);
        duelCamera->AddTarget(DuelCameraAngle::Gameplay, {target->Owner()});
    }

    void OnItemRemoved(Ref<SpawnTarget> target) override {
        ShootingWorkbench::OnItemRemoved(target);
        duelCamera->RemoveTarget(DuelCameraAngle::Gameplay, {target->Owner()});
    }

    std::vector<Template> levels;

    int levelIndex = -1;
    Ref<LevelDesign> currentLevel;

    REFLECT(WorkbenchProps, ShootingWorkbench, levels)
};

REGISTER(WorkbenchProps)

}  // namespace Brennik::Tolvik
