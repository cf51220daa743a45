/*
 * Teaches the player to tap, aim and shoot, then has them hit a practice target and closes the
 * tutorial. TutorialLearnControlsState runs its lessons one after another in a routine, enabling
 * input and then shooting only when a lesson needs it. TutorialTargetPracticeState works per frame
 * instead, since it must keep the aim, the cooldown display and the hit count up to date.
 * TutorialCompletedState rewards, speaks and waits for a touch before teardown. All three share
 * the blackboard, whose player1 must already be built but still hidden.
 */
#include "modes/tutorial/lesson_states.h"

#include "characters/gestures/celebration.h"
#include "engine/device/input.h"
#include "modes/tutorial/framing_states.h"
#include "modes/tutorial/tutorial_blackboard.h"
#include "platform/audio/game_audio.h"
#include "platform/audio/game_music_player.h"
#include "platform/localization/game_localization.h"
#include "ui/dialogue/dialogue_events.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {
namespace {

using DialogueEvents::TriggerHint;
using enum DialogueEvents::Key;

// Lines are named by their last part: "Aim/Start" is looked up as "Onboarding/Tutorial/Aim/Start".
std::string Words(std::string_view line) {
    return GameLocalization::GetTranslation(fmt::format("Onboarding/Tutorial/{}", line));
}

Routine SpeakAndWait(const TutorialBlackboard& board, std::string_view line) {
    return DialogueLocator::Service()->InsultSequence(board.player1, Words(line), board.dialogueColor);
}

// Unlike SpeakAndWait, this returns at once with a handle, so the lesson can go on under the line.
// The caller has to hide the line when the lesson is done.
DialogueHandle SpeakAndKeep(const TutorialBlackboard& board, std::string_view line) {
    return DialogueLocator::Service()->Insult(board.player1, Words(line), board.dialogueColor, true);
}

void ShowCooldown(TutorialBlackboard& board) {
    board.feedbackUI.TriggerCooldown(board.player1->Owner(), board.cameraController->GetCamera(),
                                     board.player1->GetInfo().Weapon.RemainingCooldown());
}

}  // namespace

void TutorialLearnControlsState::Enter() {
    GameMusicPlayer::Instance()->OnEnterTutorial();
    Blackboard().feedbackUI.Visibility(true);
    Blackboard().feedbackUI.SetCooldownVisibility(true);
    DialogueLocator::Service()->SetReferenceCamera(Blackboard().cameraController->GetCamera());
}

Routine TutorialLearnControlsState::Enumerator() {
    co_await TapLesson();
    co_await Entrance();
    co_await AimLesson();
    co_await Seconds(1);
    co_await ShootLesson();
    co_await Seconds(1);
    ChangeState<TutorialTargetPracticeState>();
}

Routine TutorialLearnControlsState::TapLesson() {
    constexpr float hintDelay = 3;
    TriggerHint(TutorialHandheldHint, true);
    co_await Seconds(1);
    // Counts only the time after the first second, so the tap hint comes about 4 seconds into the
    // lesson. A tap that is over within that first second goes unnoticed, while a finger still
    // down ends the loop at once.
    for (float elapsed = 0; Input::Touches().empty();) {
        elapsed += Time::Delta();
        if (elapsed > hintDelay) TriggerHint(TapToContiue, true);
        co_await NextFrame();
    }
    TriggerHint(TapToContiue, false);
    TriggerHint(TutorialHandheldHint, false);
    Blackboard().tutorialUI.Trigger(UITutorialMode::HideHandheld);
    co_await Seconds(1);
}

Routine TutorialLearnControlsState::Entrance() {
    TutorialBlackboard& board = Blackboard();
    board.cameraController->SetActiveCamera(DuelCameraAngle::Gameplay);
    co_await Seconds(1);
    co_await board.player1->EnableSoftbody();
    // Setup hid the character; it is shown only after its softbody is enabled and the camera has
    // moved to the gameplay angle.
    board.player1->SetVisibility(true);
    board.player1->ChangeState(Character::CharacterState::Enter);
    co_await Seconds(2);
    board.cameraSetup->GameplayPoi().at(0)->SetTarget(board.player1->Owner());
    co_await SpeakAndWait(board, "Welcome");
}

Routine TutorialLearnControlsState::AimLesson() {
    TutorialBlackboard& board = Blackboard();
    const DialogueHandle request = SpeakAndKeep(board, "Aim/Start");
    co_await Seconds(0.5f);
    board.player1->SetInputEnabled(true);
    board.player1->SetFreeMovementEnabled(true);
    TriggerHint(TutorialAimHint, true);
    board.tutorialUI.Trigger(UITutorialMode::ShowAim);
    co_await Seconds(2);

    for (bool playerHasAimed = false; !playerHasAimed;) {
        // With aimAngle at 0.2 radians, about 11.5 degrees, an angle of 0.1 keeps waiting and 0.2
        // itself is enough. There is no time limit.
        playerHasAimed = board.player1->GetInfo().Aim.TargetAngle() >= aimAngle;
        co_await NextFrame();
    }
    GameAudio::DrawWeaponSound();
    TriggerHint(TutorialAimHint, false);
    board.tutorialUI.Trigger(UITutorialMode::HideAim);
    request.Hide();
    co_await SpeakAndWait(board, "Aim/Complete");
}

Routine TutorialLearnControlsState::ShootLesson() {
    TutorialBlackboard& board = Blackboard();
    const DialogueHandle request = SpeakAndKeep(board, "Shoot/Start");
    TriggerHint(TutorialShootHint, true);
    board.tutorialUI.Trigger(UITutorialMode::ShowShoot);
    co_await Seconds(1);

    board.player1->SetShootEnabled(true);
    const WeaponInfo weapon = board.player1->GetInfo().Weapon;
    // Counted from the shots already on the weapon: with 2 fired, the lesson asks for a total of
    // 3.
    const int shotsNeeded = weapon.Shots() + shots;
    while (weapon.Shots() < shotsNeeded) co_await NextFrame();

    ShowCooldown(board);
    TriggerHint(TutorialShootHint, false);
    board.tutorialUI.Trigger(UITutorialMode::HideShoot);
    request.Hide();
    co_await SpeakAndWait(board, "Shoot/Complete");
}

void TutorialTargetPracticeState::Enter() {
    constexpr float sampledSeconds = 30;
    const TutorialBlackboard& board = Blackboard();
    // Made anew on each entry; Exit reads it without a check, so Enter must have run first.
    frameTimes.emplace(sampledSeconds);
    // Subscribed before Activate, so that targets added by it reach the pose target selector.
    board.spawnTargets->OnItemAdded.Add(this, &TutorialTargetPracticeState::OnItemAdded);
    board.spawnTargets->OnItemOutOfPlay.Add(this, &TutorialTargetPracticeState::OnItemOutOfPlay);
    board.spawnTargets->OnItemRemoved.Add(this, &TutorialTargetPracticeState::OnItemRemoved);
    board.spawnTargets->Activate();
    dialogue =
        DialogueLocator::Service()->InsultWithDelay(board.player1, Words("Can/Start"), board.dialogueColor, 1, true);
}

void TutorialTargetPracticeState::OnUpdate() {
    TutorialBlackboard& board = Blackboard();
    board.poseController->Step();
    board.poseTargetSelector.CalculateTarget();
    if (VerifyPlayerShotThisFrameAndRefresh()) ShowCooldown(board);
    if (!IsTutorialCompleted()) return;

    dialogue.CancelDelayed();  // a quick shot comes before the request
    dialogue.ForceStop();      // the camera cuts away, and the request has been answered
    ChangeState<TutorialCompletedState>();
}

void TutorialTargetPracticeState::OnFixedUpdate() { Blackboard().poseTargetSelector.CalculateTarget(); }

void TutorialTargetPracticeState::Exit() {
    TutorialBlackboard& board = Blackboard();
    board.feedbackUI.Visibility(false);
    board.poseController->ResetAllPoseRotations();
    board.spawnTargets->OnItemAdded.RemoveAll(this);
    board.spawnTargets->OnItemOutOfPlay.RemoveAll(this);
    board.spawnTargets->OnItemRemoved.RemoveAll(this);
    board.spawnTargets->Deactivate();
    StatsBroadcasterLocator::Service()->PostRoutine(frameTimes->End("Tutorial", {board.player1->Name()}));
}

// Asks the spawn group for its count of valid hits, not the weapon for its shots, so a miss
// doesn't complete the practice.
bool TutorialTargetPracticeState::IsTutorialCompleted() const {
    return Blackboard().spawnTargets->ValidHits() >= HitsToProgress;
}

bool TutorialTargetPracticeState::VerifyPlayerShotThisFrameAndRefresh() {
    const int shots = Blackboard().player1->GetInfo().Weapon.Shots();
    // Stores the new total and compares it with the old one in a single step: 1 then 2 gives true,
    // and 2 again on the next frame gives false. Calling it twice in one frame would lose the
    // shot.
    return std::exchange(cachedPlayerShots, shots) != shots;
}

void TutorialTargetPracticeState::OnItemAdded(Ref<SpawnTarget> item) {
    Blackboard().poseTargetSelector.AddTarget(item);
}

// Only removal takes an item off the aim; going out of play is left to the handler below, which
// doesn't touch the selector.
void TutorialTargetPracticeState::OnItemRemoved(Ref<SpawnTarget> item) {
    Blackboard().poseTargetSelector.RemoveTarget(item);
}

void TutorialTargetPracticeState::OnItemOutOfPlay(Ref<SpawnTarget> item) {
    // A secret: whoever shoots a can out of the air at head height or a little above becomes the chicken.
    const float height = item->Position().y;
    // Both bounds are excluded: heights of 1.5 and 3 return here, while 2 goes on. The character
    // is unlocked before it is selected.
    if (height <= 1.5f || height >= 3) return;
    const auto collectables = Blackboard().progress->Collectables();
    collectables->UnlockSponkler(Sponkler::Chicken);
    collectables->SelectSponkler(Sponkler::Chicken);
}

void TutorialCompletedState::Enter() {
    Blackboard().cameraController->SetActiveCamera(DuelCameraAngle::TutorialCelebration);
    Blackboard().player1->LowerWeapon();
    // The host gets a default result, as the tutorial has no score of its own to report.
    GameResultData nothing;
    Blackboard().gameMode->Communication()->Reward(nothing);
}

Routine TutorialCompletedState::Enumerator() {
    const TutorialBlackboard& board = Blackboard();
    co_await SpeakAndWait(board, "Can/Complete");
    DialogueLocator::Service()->InsultAndForget(board.player1, Words("End/Start"), board.dialogueColor);
    co_await board.player1->Celebrate(GroundStompCelebration());
    co_await Seconds(1.2f);
    co_await SpeakAndWait(board, "End/Complete");
    co_await Seconds(1);

    TriggerHint(TapToContiue, true);
    // Turned off before the wait, so that the touch that ends the tutorial doesn't also fire the
    // weapon.
    board.player1->SetShooting(false);
    co_await Seconds(1);
    while (Input::Touches().empty()) co_await NextFrame();

    DialogueEvents::ForceStopHint(TapToContiue);
    DialogueLocator::Service()->ClearHints();
    board.spawnTargets->Teardown();
    ChangeState<TutorialTeardownState>();
}

void TutorialCompletedState::Exit() { GameMusicPlayer::Instance()->OnExitTutorial(); }

}  // namespace Brennik::Tolvik
