/*
 * Takes a skeet mission from building the character to the validator's verdict. SkeetInitState
 * builds the player and moves on to SkeetResetState, which loads a mission behind the cover.
 * SkeetIntroState lifts the cover, SkeetPreCountdownState waits for a raised weapon, and
 * SkeetShootingState plays until a result picks the fail or the complete state. The states share
 * the blackboard, above all its player, camera, pose target selector and mission handler. Input
 * comes on one state before shooting does, so the player can aim before a shot is possible.
 */
#include "modes/skillshot/states/run_states.h"

#include "characters/character_builder.h"
#include "characters/character_library.h"
#include "common/application_environment.h"
#include "modes/skillshot/missions/lob_follower.h"
#include "modes/skillshot/skeet_blackboard.h"
#include "modes/skillshot/states/outcome_states.h"
#include "platform/audio/game_audio.h"
#include "platform/audio/game_music_player.h"
#include "projectiles/abstract_projectile.h"
#include "props/spawners/character_spawner.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

void SkeetInitState::Enter() {
    SkeetBlackboard& board = Blackboard();
    // Only Full mode applies the character chosen in the player's collectables; otherwise the
    // spawner keeps the selection it has. The choice comes before Activate, and the builder then
    // works on the spawner's first target.
    if (ApplicationEnvironment::InMode(EnvironmentMode::Full)) {
        board.playerSpawner->Select(board.progress->Collectables()->SelectedSponkler());
    }
    board.playerSpawner->Activate();
    CharacterBuilder builder(board.playerSpawner->FirstTarget());
    if (const auto materials = board.colorModeMaterialAsset) {
        builder.Material(materials->Get(board.progress->Profile()->GetColorMode()));
    }
    board.player = builder.Weapon(board.weapon).Build();
    board.pausePresenter.SetCharacter(board.player->Identifier(), board.progress->Profile()->GetColorMode());

    board.poseController->AddConstraintGroup(board.player->PoseConstraints(), true);
    board.poseTargetSelector.SetProjector(board.camera);
    board.player->SetTarget(&board.poseTargetSelector);
    board.feedbackPresenter.Visibility(true);
    board.MissionHandler.Resources().MapCharacterInfo(board.player->GetInfo());
    board.MissionHandler.Resources().MapStopwatch(board.stopWatch);
    ChangeState<SkeetResetState>();
}

void SkeetResetState::Enter() {
    for (const Ref<AbstractProjectile>& shot : Scenes::FindAll<AbstractProjectile>()) Destroy(shot->Owner());
    DialogueLocator::Service()->ClearHints();
}

Routine SkeetResetState::Enumerator() {
    SkeetBlackboard& board = Blackboard();
    SkeetMissionHandler& missions = board.MissionHandler;
    co_await board.uiTransition.ShowSequence();
    board.progressPresenter.Visibility(false);

    // A null level ends the run in teardown, before the mission or its settings are touched. The
    // cover is already up by now, so the change of level and arena stays hidden.
    const Ref<MissionLevel> level = missions.LoadNext();
    if (!level) {
        Log::Error("There is no mission to play");
        co_return ChangeState<SkeetTeardownState>();
    }
    board.Arena->ChangeEnvironment(level->ArenaMode());
    missions.PrepareMission();
    board.progressPresenter.SetResource(&missions.Resources(), missions.Mission().settings);
    board.maxShotsAllowed = missions.Mission().MaxShotsAllowed();
    PreparePlayer();
    FrameLevel(*level);
    GameAudio::UnpauseGameplaySoundsForResultOverlays();
    co_await board.player->OffsetPositionByLeftHandLocalZ();
    ChangeState<SkeetIntroState>();
}

// Leaves input and shooting off; SkeetPreCountdownState and SkeetShootingState turn them on in
// that order. SkeetShootingState counts from 0 and compares with the weapon's own total, so that
// total must also start each mission at 0.
void SkeetResetState::PreparePlayer() {
    SkeetBlackboard& board = Blackboard();
    Character& player = *board.player;
    player.InitializeWeapon(board.weapon);
    player.SetInputEnabled(false);
    player.SetShootEnabled(false);
    player.ResetWeapon();
    player.SetFreeMovementEnabled(true);
    player.SetGodModeEnabled(true);
    board.poseTargetSelector.ClearTargets();
    board.poseTargetSelector.SetSource(board.player);
}

void SkeetResetState::FrameLevel(MissionLevel& level) {
    SkeetCamera& camera = *Blackboard().camera;
    // SkeetShootingState adds items to this camera angle, and its Exit doesn't take off those
    // still in play, so they would carry over without this. Clearing drops the player as well,
    // which is why the player is added again below.
    camera.ClearTargets(SkeetCameraAngle::Gameplay);
    camera.AddTargets(SkeetCameraAngle::Gameplay, level.GetCameraTargets());
    camera.AddTarget(SkeetCameraAngle::Gameplay, {Blackboard().player->Owner()});
    if (const auto lobs = level.GetInChildren<LobFollower>())
        camera.AddTarget(SkeetCameraAngle::Gameplay, {lobs->Owner()});
}

// SkeetPreCountdownState waits only while the aim is lowered, so an aim still raised from the last
// mission would end that wait at once.
void SkeetIntroState::Enter() { Blackboard().player->ResetAim(); }

Routine SkeetIntroState::Enumerator() {
    co_await Seconds(0.05f);
    GameMusicPlayer::Instance()->OnEnterSkeetMission();
    // Switched while the cover is still up, so the cut isn't seen.
    Blackboard().camera->SetActiveCamera(SkeetCameraAngle::Gameplay);
    co_await Blackboard().uiTransition.HideSequence();
    co_await Seconds(1);
    ChangeState<SkeetPreCountdownState>();
}

Routine SkeetPreCountdownState::Enumerator() {
    SkeetBlackboard& board = Blackboard();
    board.progressPresenter.Visibility(true);
    co_await Seconds(1);

    board.dialogue.TeachMissionObjectives(board.player, board.MissionHandler.Mission());
    board.feedbackPresenter.SetDuelVisibility(true);
    board.IsPauseEnabled = true;
    // Shooting stays off here, so raising the weapon ends the wait without costing a shot.
    board.player->SetInputEnabled(true);
    while (board.player->GetInfo().Aim.IsAimLowered()) co_await NextFrame();
    ChangeState<SkeetShootingState>();
}

void SkeetPreCountdownState::Exit() {
    Blackboard().dialogue.Hide();
    Blackboard().feedbackPresenter.SetDuelVisibility(false);
}

void SkeetShootingState::Enter() {
    SkeetBlackboard& board = Blackboard();
    board.IsPauseEnabled = true;
    level = board.MissionHandler.CurrentLevel();
    if (level->GetPoseTarget()) board.poseTargetSelector.AddTarget(level->GetPoseTarget());
    // The handlers go on before Activate, so that items the level adds while activating aren't
    // missed.
    level->OnItemEnterSafeArea.Add(this, &SkeetShootingState::OnItemEnterSafeArea);
    level->OnItemAdded.Add(this, &SkeetShootingState::OnItemAdded);
    level->OnItemRemoved.Add(this, &SkeetShootingState::OnItemOutOfPlay);
    level->OnItemOutOfPlay.Add(this, &SkeetShootingState::OnItemOutOfPlay);
    level->Activate();

    board.stopWatch.Start();
    board.player->SetShootEnabled(true);
    board.player->SetInputEnabled(true);
    GameAudio::DrawWeaponSound();
    board.MissionHandler.Validator().OnMissionResult.Add(this, &SkeetShootingState::OnMissionResult);
}

// Shots are counted before the validator runs, so a shot fired this frame has already had its
// cooldown shown and its limit applied when the verdict falls.
void SkeetShootingState::OnUpdate() {
    SkeetBlackboard& board = Blackboard();
    board.poseTargetSelector.CalculateTarget();
    board.poseController->Step();
    if (board.player->GetInfo().Weapon.Shots() > shotsLastFrame) CountShot();
    board.MissionHandler.Validator().Validate();
}

void SkeetShootingState::Exit() {
    SkeetBlackboard& board = Blackboard();
    board.IsPauseEnabled = false;
    if (level->GetPoseTarget()) board.poseTargetSelector.RemoveTarget(level->GetPoseTarget());
    // Enter adds these handlers again for each mission; any left behind would be called twice the
    // next time.
    level->OnItemEnterSafeArea.RemoveAll(this);
    level->OnItemAdded.RemoveAll(this);
    level->OnItemRemoved.RemoveAll(this);
    level->OnItemOutOfPlay.RemoveAll(this);
    level->Deactivate();

    board.feedbackPresenter.SetCooldownVisibility(false);
    board.stopWatch.Stop();
    board.player->SetShootEnabled(false);  // but the player may still aim
    board.MissionHandler.Validator().OnMissionResult.RemoveAll(this);
    shotsLastFrame = 0;
}

void SkeetShootingState::CountShot() {
    SkeetBlackboard& board = Blackboard();
    board.feedbackPresenter.TriggerCooldown(board.player->Owner(), board.camera->GetCamera(),
                                            board.player->GetInfo().Weapon.RemainingCooldown());
    // Despite its name, shotsLastFrame holds the shots counted so far in this mission. It grows by
    // one per call, so two shots in one frame are caught up over two frames. With a limit of 3,
    // the third counted shot turns shooting off; a limit of 0 never matches, as the first
    // comparison is with 1.
    if (++shotsLastFrame == board.maxShotsAllowed) board.player->SetShootEnabled(false);
}

void SkeetShootingState::OnItemAdded(Ref<SpawnTarget> item) {
    // A level with its own pose target keeps the aim on that alone; otherwise each added item
    // becomes a target.
    if (!level->GetPoseTarget()) Blackboard().poseTargetSelector.AddTarget(item);
}

void SkeetShootingState::OnItemEnterSafeArea(Ref<SpawnTarget> item) {
    Blackboard().camera->AddTarget(SkeetCameraAngle::Gameplay, {item->Owner()});
}

// Handles both removal and going out of play, and doesn't check whether the item was ever added.
// It may never have reached the safe area, or the level may have its own pose target, so both
// calls can get an unknown target.
void SkeetShootingState::OnItemOutOfPlay(Ref<SpawnTarget> item) {
    Blackboard().poseTargetSelector.RemoveTarget(item);
    Blackboard().camera->RemoveTarget(SkeetCameraAngle::Gameplay, {item->Owner()});
}

void SkeetShootingState::OnMissionResult(MissionValidator::MissionResult result) {
    // Stored before the state changes, so that the next state can read it. Any result other than
    // Failed counts as completion.
    Blackboard().Session.MissionResult = result;
    if (result == MissionValidator::MissionResult::Failed) {
        ChangeState<SkeetFailState>();
    } else {
        ChangeState<SkeetMissionCompleteState>();
    }
}

}  // namespace Brennik::Tolvik
