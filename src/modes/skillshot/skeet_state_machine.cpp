/*
 * Prepares the skill-shot mode and turns events from the host, the HUD and the pause screen into
 * calls and state changes. `OnStart` creates the communication and the blackboard, `Setup` puts
 * the weapon, progress and missions on it, and `OnBegin` attaches the listeners and enters
 * `SkeetInitState`. The order matters, because `Setup` and `OnBegin` both work on a blackboard
 * that must already exist. Played alone, the machine takes the host's part and makes these calls
 * itself.
 */
#include "modes/skillshot/skeet_state_machine.h"

#include "characters/character_library.h"
#include "common/application_environment.h"
#include "engine/device/host.h"
#include "modes/skillshot/skeet_blackboard.h"
#include "modes/skillshot/skeet_scenes.h"
#include "modes/skillshot/states/outcome_states.h"
#include "modes/skillshot/states/run_states.h"
#include "progression/player_progress_stub.h"
#include "props/spawners/character_spawner.h"
#include "ui/dialogue/dialogue_service.h"
#include "weapons/weapon_dependency.h"

namespace Brennik::Tolvik {
namespace {

// Null when there is no current level, when nothing is selected in it, or when the selected entry
// is not a mission asset.
Ref<SponklerMissionAsset> SelectedCard(IPlayerProgress& progress, const SponklerLevelAsset& level) {
    const auto record = progress.CurrentLevel();
    const auto selected = record ? record->GameModes().Selected() : nullptr;
    return selected ? level.GetGameModeByIdentifier(selected->Identifier()).As<SponklerMissionAsset>() : nullptr;
}

}  // namespace

REGISTER(SkeetStateMachine)

void SkeetStateMachine::OnStart() {
    communication = std::make_shared<GameModeCommunication>(this);
    communication->OnBegin.Add(this, &SkeetStateMachine::OnBegin);
    communication->OnEnd.Add(this, &SkeetStateMachine::OnEnd);
    // Alone, the blackboard has to wait for the screens' scene, so `PlayAloneSequence` fills it
    // later. Otherwise it is filled right here, ready for the host's call to `Setup`.
    if (ApplicationEnvironment::InMode(EnvironmentMode::Auto)) {
        Start(PlayAloneSequence());
    } else {
        FillBlackboard();
    }
}

void SkeetStateMachine::FillBlackboard() {
    SkeetBlackboard& board = CreateBlackboard();
    board.GameMode = this;
    board.Arena = arena;
    board.camera = cameraController;
    board.playerSpawner = playerSpawner;
    board.poseController = GetComponent<PoseController>();
    board.colorModeMaterialAsset = colorModeMaterialAsset;
    board.pausePresenter.SetQuitAction([this] { ChangeState<SkeetTeardownState>(); });
}

Routine SkeetStateMachine::PlayAloneSequence() {
    // The presenters look for their views only once, so the screens' scene has to be there first.
    const Ref<SkeetBootRunner> boot = Scenes::Find<SkeetBootRunner>();
    while (boot && !boot->IsReady()) co_await NextFrame();
    WeaponDependency sounds(debugGameMode->GetWeaponCase());
    co_await sounds.Load({});

    FillBlackboard();
    // Kept in a member because `Setup` gets only the bare pointer, and the blackboard goes on
    // using it after this routine has ended.
    substituteProgress = std::make_shared<PlayerProgressStub>(0, 0, 0);
    // With no level and no weapon case, `Setup` takes both the missions and the weapons from
    // `debugGameMode`.
    Setup(substituteProgress.get(), {}, {}, WeaponSkin::Default, GameMode::SkillShot);
    communication->Begin();
}

void SkeetStateMachine::Setup(Ref<IPlayerProgress> progress, Ref<SponklerLevelAsset> level, Ref<WeaponCase> weaponCase,
                              WeaponSkin weaponSkin, GameMode mode) {
    if (!weaponCase) weaponCase = debugGameMode->GetWeaponCase();
    const Ref<WeaponItem> skinned = weaponCase->GetWeaponBySkin(weaponSkin);

    SkeetBlackboard& board = Blackboard();
    // A skin that the case doesn't have falls back to the case's default weapon.
    board.weapon = skinned ? skinned : weaponCase->Default();
    board.level = level;
    board.progress = progress;
    board.skillshotMode = mode;
    if (!level) Log::Warning("Using debug missions: {}", debugGameMode->Name());
    // `progress` is dereferenced only when there is a level, so a level must come with progress.
    board.MissionHandler.BuildFromGameMode(level ? SelectedCard(*progress, *level) : debugGameMode);
}

void SkeetStateMachine::OnBegin(Ref<IGameMode>) {
    SkeetBlackboard& board = Blackboard();
    // Listens once: a further begin won't enter `SkeetInitState` again in the middle of a run.
    communication->OnBegin.Remove(this, &SkeetStateMachine::OnBegin);
    board.pausePresenter.OnPaused.Add(this, &SkeetStateMachine::OnPaused);
    board.progressPresenter.OnBroadcast.Add(this, &SkeetStateMachine::OnHudAction);
    Host::PauseChanged().Add(this, &SkeetStateMachine::OnApplicationPause);
    DialogueLocator::Service()->SetReferenceCamera(board.camera->GetCamera());
    ChangeState<SkeetInitState>();
}

void SkeetStateMachine::OnEnd(Ref<IGameMode>) {
    communication->OnEnd.Remove(this, &SkeetStateMachine::OnEnd);
    Blackboard().pausePresenter.OnPaused.RemoveAll(this);
    Blackboard().progressPresenter.OnBroadcast.RemoveAll(this);
    Host::PauseChanged().RemoveAll(this);
}

void SkeetStateMachine::OnPaused() {
    SkeetBlackboard& board = Blackboard();
    board.progressPresenter.Visibility(false);
    board.player->SetInputEnabled(false);
    // `OnPaused` and `OnResumed` swap places as listeners, so only the handler for the next change
    // is attached and a repeated event isn't handled twice.
    board.pausePresenter.OnPaused.Remove(this, &SkeetStateMachine::OnPaused);
    board.pausePresenter.OnResumed.Add(this, &SkeetStateMachine::OnResumed);
}

void SkeetStateMachine::OnResumed() {
    SkeetBlackboard& board = Blackboard();
    board.progressPresenter.Visibility(true);
    // Objectives are told again only if the pause fell in `SkeetPreCountdownState`; elsewhere play
    // just goes on.
    if (IsIn<SkeetPreCountdownState>()) RepeatObjectives();
    board.player->SetInputEnabled(true);
    board.pausePresenter.OnResumed.Remove(this, &SkeetStateMachine::OnResumed);
    board.pausePresenter.OnPaused.Add(this, &SkeetStateMachine::OnPaused);
}

void SkeetStateMachine::OnApplicationPause(bool isPaused) {
    // Only leaving the application counts. Coming back doesn't resume the game; that is left to
    // the pause screen.
    if (isPaused && Blackboard().IsPauseEnabled) Blackboard().pausePresenter.PauseGame();
}

void SkeetStateMachine::OnHudAction(GameplayActions key) {
    switch (key) {
        // The host hears of the retry first, because entering `SkeetTeardownState` already ends
        // the communication.
        case GameplayActions::Retry: communication->Retry(); return ChangeState<SkeetTeardownState>();
        case GameplayActions::Pause: return Blackboard().pausePresenter.PauseGame();
        case GameplayActions::Info: return RepeatObjectives();
        default: return;
    }
}

void SkeetStateMachine::RepeatObjectives() {
    SkeetBlackboard& board = Blackboard();
    board.dialogue.RepeatMissionObjectives(board.player, board.MissionHandler.Mission());
}

}  // namespace Brennik::Tolvik
