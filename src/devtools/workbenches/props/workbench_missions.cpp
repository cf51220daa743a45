/*
 * Runs a mission loop on a real character, arena and camera. Setup builds the player and the
 * mission handler, then NextMission loads a level and StartMission wires it up and activates it.
 * The validator is polled until it has a result, and OnMissionResult then ends the mission and
 * starts the same one or the next. Meanwhile the level's item events feed the pose handler, which
 * tells the selector and the camera which targets count.
 */
#include "characters/character.h"
#include "characters/character_builder.h"
#include "devtools/workbenches/workbench.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "modes/skillshot/mission_handler.h"
#include "modes/skillshot/screens/mission_hud.h"
#include "modes/skillshot/skeet_arena.h"
#include "modes/skillshot/skeet_camera.h"
#include "progression/campaign/game_mode_asset.h"
#include "props/spawners/character_spawner.h"
#include "props/targets/spawn_target.h"
#include "stage/pose/pose_controller.h"
#include "stage/pose/pose_target_selector.h"
#include "weapons/weapon_dependency.h"

namespace Brennik::Tolvik {

/// Turns a character to the best of the targets in play, and keeps them all in view.
class SkeetMissionPoseHandler final : public Component {
public:
    void Setup(Ref<Character> player, Ref<SkeetCamera> projector) {
        camera = projector;
        controller = Scenes::Find<PoseController>();
        selector.SetSource(player);
        selector.SetProjector(projector);
        // The player gets a pointer to a member of this component, so the component must exist for
        // as long as the player aims through it.
        player->SetTarget(&selector);
        controller->AddConstraintGroup(player->PoseConstraints(), true);
    }

    // Add and Remove keep the selector and the gameplay camera in step: a target that can be aimed
    // at is also one that the camera frames.
    void Add(Ref<SpawnTarget> target) {
        selector.AddTarget(target);
        camera->AddTarget(SkeetCameraAngle::Gameplay, {target->Owner()});
    }

    void Remove(Ref<SpawnTarget> target) {
        selector.RemoveTarget(target);
        camera->RemoveTarget(SkeetCameraAngle::Gameplay, {target->Owner()});
    }

    void Clear() { selector.ClearTargets(); }

    void Step() {
        // The target is chosen before the controller steps, so that the pose follows this frame's
        // choice. The controller is null until Setup has run, though the workbench may call this
        // earlier.
        selector.CalculateTarget();
        if (controller) controller->Step();
    }

private:
    Ref<SkeetCamera> camera;
    PoseTargetSelector selector;
    Ref<PoseController> controller;
};

/// Plays the missions of one card round and round, without the countdowns and screens between them.
class WorkbenchMissions final : public AbstractWorkbench {
public:
    Routine Setup() override {
        poseHandler = Scenes::Find<SkeetMissionPoseHandler>();
        progressPresenter.emplace().Visibility(true);
        characterSpawner->Activate();
        // The spawner gets a frame after its activation before FirstTarget is read below.
        co_await NextFrame();
        co_await weaponSounds.emplace(gameMode->GetWeaponCase()).Load({});

        player = CharacterBuilder(characterSpawner->FirstTarget()).Weapon(gameMode->GetWeaponCase()->Default()).Build();
        missionHandler.BuildFromGameMode(gameMode);
        // The mission's counters draw on the character and the stopwatch, so both are mapped
        // before the first mission starts.
        missionHandler.Resources().MapCharacterInfo(player->GetInfo());
        missionHandler.Resources().MapStopwatch(stopWatch);
        cameraController->AddTarget(SkeetCameraAngle::Gameplay, {player->Owner()});
        cameraController->SetActiveCamera(SkeetCameraAngle::Gameplay);
        // Must come before NextMission, because the level's events go to the pose handler as soon
        // as a mission starts.
        poseHandler->Setup(player, cameraController);
        NextMission();
    }

    std::vector<WorkbenchAction> Actions() override {
        // The keys take the same path as a result from the validator, so a forced end cleans up
        // and moves on in the same way.
        return {
            {Key::Left, [this] { OnMissionResult(MissionResult::Failed); }, "Fail Mission"},
            {Key::Right, [this] { OnMissionResult(MissionResult::Success); }, "Complete Mission"},
        };
    }

    void OnUpdate() override {
        if (poseHandler) poseHandler->Step();
        AbstractWorkbench::OnUpdate();
    }

private:
    using MissionResult = MissionValidator::MissionResult;

    // It asks for the result rather than listening for it, because the next mission replaces the validator.
    void OnWorkbenchUpdate() override {
        // There is no level until Setup has loaded one, and the validator is of use only with a
        // level.
        if (!missionHandler.CurrentLevel()) return;
        MissionValidator& validator = missionHandler.Validator();
        validator.Validate();
        // The state is passed by value, so it stays good when the next mission replaces the
        // validator. The reference above must not be used after this call.
        if (validator.State() != MissionResult::Validating) OnMissionResult(validator.State());
    }

    void OnGUIWorkbench() override {
        // The GUI can be drawn while Setup is still waiting, before the player is built.
        if (!player) return;
        const IConditionResource& counters = missionHandler.Resources();
        const Gui::Group row = Gui::Row();
        Gui::FlexibleSpace();  // the corners belong to the HUD
        Gui::Panel(fmt::format("Shots: {} \n Time: {:.1f}", counters.Shots(), counters.Time()));
        Gui::FlexibleSpace();
    }

    void NextMission() {
        // When nothing could be loaded, no mission starts, and the checks on CurrentLevel leave
        // the workbench idle.
        if (missionHandler.LoadNext()) StartMission();
    }

    void ReloadMission() {
        missionHandler.Load();
        StartMission();
    }

    void StartMission() {
        MissionLevel& level = *missionHandler.CurrentLevel();
        arena->ChangeEnvironment(level.ArenaMode());
        missionHandler.PrepareMission();
        player->ResetWeapon();
        player->SetShooting(true);
        // The handlers are added before Activate, so that items which the level adds while it
        // activates reach the pose handler too. A target can leave by removal or by going out of
        // play, and both end in Remove.
        level.OnItemAdded.Add(poseHandler.Get(), &SkeetMissionPoseHandler::Add);
        level.OnItemRemoved.Add(poseHandler.Get(), &SkeetMissionPoseHandler::Remove);
        level.OnItemOutOfPlay.Add(poseHandler.Get(), &SkeetMissionPoseHandler::Remove);
        progressPresenter->SetResource(&missionHandler.Resources(), missionHandler.Mission().settings);
        level.Activate();
        // Started last, so the time spent on preparing the level isn't counted.
        stopWatch.Start();
    }

    void EndMission() {
        // Time and shooting stop before the level is unloaded, and the selector is emptied so that
        // it keeps no targets of the old level.
        stopWatch.Stop();
        player->SetShooting(false);
        missionHandler.UnloadLevel();
        poseHandler->Clear();
    }

    void OnMissionResult(MissionResult result) {
        // A key press can arrive when no level is loaded, and there is then nothing to end.
        if (!missionHandler.CurrentLevel()) return;
        // Logged before EndMission, while the level and its results are still there.
        Log::Info("Result: {}, Stars: {}, Points: {}", NameOf(result), missionHandler.Validator().Stars(),
                  missionHandler.Resources().Points());
        EndMission();
        if (result != MissionResult::Success) return ReloadMission();
        // Only a success moves on. After the last mission of the card the handler is reset, so
        // that NextMission has one to load again.
        if (!missionHandler.HaveMoreLevels()) missionHandler.Reset();
        NextMission();
    }

    Ref<SkeetCamera> cameraController;
    Ref<AbstractCharacterSpawner> characterSpawner;
    Ref<SponklerMissionAsset> gameMode;
    Ref<SkeetArena> arena;

    std::optional<WeaponDependency> weaponSounds;
    StopWatch stopWatch;
    SkeetMissionHandler missionHandler;
    Ref<SkeetMissionPoseHandler> poseHandler;
    std::optional<SkeetMissionProgressPresenter> progressPresenter;
    Ref<Character> player;

    REFLECT(WorkbenchMissions, AbstractWorkbench, cameraController, characterSpawner, gameMode, arena)
};

REGISTER(SkeetMissionPoseHandler)
REGISTER(WorkbenchMissions)

}  // namespace Brennik::Tolvik
