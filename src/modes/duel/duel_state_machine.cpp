/*
 * Hosts the duel's states and the blackboard they share. Creation makes the communication object
 * and listens to it; Setup then fills the blackboard and stores the host's choices; a begin signal
 * hooks up pause, hint and button events and enters DuelLoadState; an end signal drops the
 * listeners on the blackboard's presenters. Setup must come before the begin signal, whose handler
 * reads the blackboard. BeginAlone does both in that order, with made-up progress.
 */
#include "modes/duel/duel_state_machine.h"

#include "common/application_environment.h"
#include "engine/device/host.h"
#include "modes/duel/duel_blackboard.h"
#include "modes/duel/states/tournament_end.h"
#include "modes/duel/states/tournament_start.h"
#include "platform/quality/memory.h"
#include "progression/player_progress_stub.h"

namespace Brennik::Tolvik {

REGISTER(DuelStateMachine)

void DuelStateMachine::OnValidate() {
    // Checks the count only; the order is up to the content.
    if (spawners.size() != 2) throw ContentError("a duel needs two spawners: the player's, then the opponent's");
}

void DuelStateMachine::OnCreate() {
    communication = std::make_shared<GameModeCommunication>(this);
    communication->OnBegin.Add(this, &DuelStateMachine::OnGameModeBegin);
    communication->OnEnd.Add(this, &DuelStateMachine::OnGameModeEnd);
}

const std::vector<Template>& DuelStateMachine::DebugArenaList() const { return arenasDefault->All(); }

void DuelStateMachine::BeginAlone() {
    // Owned by this member, because the blackboard is given just a reference made from the raw
    // pointer.
    madeUpProgress = std::make_shared<PlayerProgressStub>(10, 10, 50);
    Setup(madeUpProgress.get(), nullptr, startingWeapon, WeaponSkin::Default, GameMode::Tournament);
    communication->Begin();
}

void DuelStateMachine::Setup(Ref<IPlayerProgress> progress, Ref<SponklerLevelAsset> level, Ref<WeaponCase> weaponCase,
                             WeaponSkin weaponSkin, GameMode) {
    // Not at creation: the presenters look for their views, which a scene started alone has yet to load.
    if (!HasBlackboard()) FillBlackboard();

    // From here on the steps run at each Setup, so a second call replaces the host's values but
    // keeps the blackboard and the components added for it.
    DuelBlackboard& duel = Blackboard();
    duel.progress = progress;
    duel.level = level;
    duel.weaponCase = weaponCase;
    duel.weaponSkin = weaponSkin;
    duel.uiHelp.SetProgress(progress->Onboarding());

    const bool isHosted = ApplicationEnvironment::Mode() == EnvironmentMode::Full;
    // The wins are asked for through a callback, so the tournament follows Session.wins as it
    // changes, not its value at setup.
    duel.tournamentInfo = {isHosted ? *diradPresetsTutorial : *diradPresets, [&duel] { return duel.Session.wins; }};
    duel.arenaFeed = isHosted ? ArenaFeed(unlockables) : ArenaFeed(DebugArenaList());
}

// Meant to run once: another run would add a second PoseController and CountdownTimer to the
// object.
void DuelStateMachine::FillBlackboard() {
    DuelBlackboard& duel = CreateBlackboard();
    duel.GameMode = this;
    duel.debugInfo = this;
    duel.CameraController = cameraController;
    duel.PoseController = object->AddComponent<PoseController>();
    duel.Countdown = object->AddComponent<CountdownTimer>();
    duel.Backdrops = backdrops;
    duel.spawners = spawners;
    duel.feedbackPlayer = GetComponent<GameplayFeedbackPlayer>();
    duel.matcapTexture = matcapReference;
    duel.colorModeMaterialAsset = colorModeMaterialAsset;
    duel.effects = effects;
    duel.CurrentArena = Scenes::Find<DuelArena>();
    // Quitting goes through the tear-down state instead of raising the end from here.
    duel.pausePresenter.SetQuitAction([this] { ChangeState<DuelTearDownState>(); });
}

void DuelStateMachine::OnGameModeBegin(Ref<IGameMode>) {
    // Answers one begin only; a second would add each handler below again.
    communication->OnBegin.Remove(this, &DuelStateMachine::OnGameModeBegin);

    DuelBlackboard& duel = Blackboard();
    Host::PauseChanged().Add(this, &DuelStateMachine::OnApplicationPause);
    duel.pausePresenter.OnPaused.Add(this, &DuelStateMachine::OnGamePaused);
    duel.uiHelp.OnTeachHintShow.Add(this, &DuelStateMachine::OnTeachHintShow);
    duel.uiHelp.OnTeachHintHide.Add(this, &DuelStateMachine::OnTeachHintHide);
    duel.DuelUIFacade.Health.OnBroadcast.Add(this, [&duel](GameplayActions key) {
        if (key == GameplayActions::Pause) duel.pausePresenter.PauseGame();
    });
    // Comes last, so that the handlers are in place before the first state runs.
    ChangeState<DuelLoadState>();
}

void DuelStateMachine::OnGameModeEnd(Ref<IGameMode>) {
    // A duel left in the middle of a round has not given the memory that it freed back to the system.
    MemoryHandler::EnableGarbageCollection();
    DuelBlackboard& duel = Blackboard();
    // Which of these two is hooked depends on whether the duel is paused, so both are cleared.
    duel.pausePresenter.OnPaused.RemoveAll(this);
    duel.pausePresenter.OnResumed.RemoveAll(this);
    duel.uiHelp.OnTeachHintShow.RemoveAll(this);
    duel.uiHelp.OnTeachHintHide.RemoveAll(this);
    duel.DuelUIFacade.Health.OnBroadcast.RemoveAll(this);
}

void DuelStateMachine::OnApplicationPause(bool paused) {
    // Coming back to the application does nothing here; resuming is left to the pause menu.
    if (paused && Blackboard().IsPauseEnabled) Blackboard().pausePresenter.PauseGame();
}

// The two take turns, so that each pause is answered once, and only a pause is.
void DuelStateMachine::OnGamePaused() {
    DuelBlackboard& duel = Blackboard();
    duel.DuelUIFacade.HealthVisibility(false);
    duel.pausePresenter.OnPaused.Remove(this, &DuelStateMachine::OnGamePaused);
    duel.pausePresenter.OnResumed.Add(this, &DuelStateMachine::OnGameResumed);
    SetPlayerInputEnabled(false);
}

void DuelStateMachine::OnGameResumed() {
    DuelBlackboard& duel = Blackboard();
    duel.DuelUIFacade.HealthVisibility(true);
    duel.pausePresenter.OnResumed.Remove(this, &DuelStateMachine::OnGameResumed);
    duel.pausePresenter.OnPaused.Add(this, &DuelStateMachine::OnGamePaused);
    SetPlayerInputEnabled(true);
}

void DuelStateMachine::OnTeachHintShow() {
    // Unhooks itself, so the first hint takes the input away and later ones leave it alone.
    Blackboard().uiHelp.OnTeachHintShow.Remove(this, &DuelStateMachine::OnTeachHintShow);
    SetPlayerInputEnabled(false);
}

void DuelStateMachine::OnTeachHintHide() {
    Blackboard().uiHelp.OnTeachHintHide.Remove(this, &DuelStateMachine::OnTeachHintHide);
    SetPlayerInputEnabled(true);
}

void DuelStateMachine::SetPlayerInputEnabled(bool value) {
    // With no player the value is dropped, not kept for the next one.
    if (const Ref<Character> player = Blackboard().Player) player->SetInputEnabled(value);
}

}  // namespace Brennik::Tolvik
