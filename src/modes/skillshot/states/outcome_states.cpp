/*
 * Plays out the end of a mission and of the run. `SkeetMissionCompleteState` adds up the stars,
 * celebrates them, covers the scene and moves on to the next mission or to `SkeetCompleteState`,
 * while `SkeetFailState` goes straight to the end of the run. Both ways meet in `EndRun`, which
 * chooses between the result and a fresh start. The session's star count on the blackboard carries
 * over from mission to mission.
 */
#include "modes/skillshot/states/outcome_states.h"

#include "characters/gestures/celebration.h"
#include "common/application_environment.h"
#include "modes/skillshot/skeet_blackboard.h"
#include "modes/skillshot/states/result_state.h"
#include "modes/skillshot/states/run_states.h"
#include "platform/audio/game_audio.h"
#include "platform/audio/game_music_player.h"
#include "platform/localization/game_localization.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {
namespace {

namespace Stinger = GameAudioKeys::UI::Stinger;

Routine CoverSequence(SkeetBlackboard& board) {
    // The cover runs on in a pause, and what follows it would bury the pause menu with the game still frozen.
    while (GameplayPausePresenter::IsPaused()) co_await NextFrame();
    // The buttons are disabled before the cover starts to close, so that no pause or retry comes
    // in between.
    board.progressPresenter.DisableButtons();
    co_await board.uiTransition.ShowSequence();
    // Waits for the finished cover, so the player doesn't see the HUD and the dialogue vanish.
    board.progressPresenter.Visibility(false);
    board.dialogue.Hide();
}

/// Why the mission was lost, in the player's words; empty where the counters don't tell.
std::string_view FailureTerm(MissionType cause) {
    switch (cause) {
        case MissionType::InvalidHits: return "Gameplay/Skillshot/Failed/InvalidHits";
        case MissionType::Time: return "Gameplay/Skillshot/Failed/Time";
        case MissionType::Shots: return "Gameplay/Skillshot/Failed/Shots";
        // An empty term makes `SkeetFailState` skip the remark instead of looking up a
        // translation.
        default: return {};
    }
}

/// On to the result, or, in a scene that was started alone, back to the first mission.
void EndRun(States::AbstractStateMachine<SkeetBlackboard>& machine) {
    if (!ApplicationEnvironment::InMode(EnvironmentMode::Auto)) return machine.ChangeState<SkeetResultState>();
    // Has to come before the change of state, so that `SkeetResetState` finds the handler back at
    // the first mission.
    machine.Blackboard().MissionHandler.Reset();
    machine.ChangeState<SkeetResetState>();
}

}  // namespace

Routine SkeetFailState::Enumerator() {
    SkeetBlackboard& board = Blackboard();
    GameAudio::PlayOneShot(Stinger::SkillMission_Fail);
    board.player->LowerWeapon();
    const std::string_view term = FailureTerm(board.MissionHandler.Validator().FailureCause());
    if (!term.empty()) board.dialogue.Remark(board.player, GameLocalization::GetTranslation(term));
    co_await board.player->Celebrate(FailCelebration());
    co_await Seconds(1);
    co_await CoverSequence(Blackboard());
    EndRun(StateMachine());
}

void SkeetMissionCompleteState::Enter() {
    SkeetMissionHandler& missions = Blackboard().MissionHandler;
    missionResult = {missions.Validator().Stars(), missions.CurrentLevel()->TotalStars()};
    // Added before `Enumerator` chooses the stinger, which compares the session's sum, this
    // mission included, with the stars of the whole run.
    Blackboard().Session.StarsCollected += missionResult.Collected;
}

Routine SkeetMissionCompleteState::Enumerator() {
    SkeetBlackboard& board = Blackboard();
    SkeetMissionHandler& missions = board.MissionHandler;
    board.GameMode->Communication()->Progress();
    GameAudio::PlayOneShot(ResultForAudioStinger());
    board.player->LowerWeapon();
    board.dialogue.Remark(board.player, GameLocalization::GetTranslation(RemarkTerm()));
    co_await CelebrationSequence();
    co_await CoverSequence(board);
    // `SkeetTeardownState` lifts this pause at the latest.
    GameAudio::PauseGameplaySoundsForResultOverlays();

    // Other modes, such as the super shot, show no stars between missions and move on under the
    // cover.
    if (board.skillshotMode == GameMode::SkillShot) {
        board.uiMissionResult.SetMissionStarResources(missions.Mission().stars, missions.Validator().StarConditions());
        co_await board.uiMissionResult.ShowMissionResult(missionResult.Collected, missionResult.Total,
                                                         missions.MissionCurrent(), missions.MissionCount());
    }
    if (missions.HaveMoreLevels()) {
        ChangeState<SkeetResetState>();
    } else {
        ChangeState<SkeetCompleteState>();
    }
}

std::string_view SkeetMissionCompleteState::RemarkTerm() const {
    // Full is asked first, since a full mission usually has more than 0 stars too and would
    // otherwise get the lesser remark.
    if (missionResult.IsFull()) return "Gameplay/Skillshot/Won/Full";
    return missionResult.Collected > 0 ? "Gameplay/Skillshot/Won/Some" : "Gameplay/Skillshot/Won/None";
}

std::string_view SkeetMissionCompleteState::ResultForAudioStinger() const {
    const SkeetBlackboard& board = Blackboard();
    if (board.skillshotMode == GameMode::SuperSkillshot) return Stinger::SuperSkillShot_Win;
    // Asked before `IsFull()`, because a mission that offers no stars counts as full with 0 of 0
    // and should stay silent.
    if (missionResult.Collected == 0) return {};
    if (!missionResult.IsFull()) return Stinger::SkillMission_OneStar;
    // With two missions of 3 stars each, a full second mission brings the session to 6 of 6 and
    // earns the full-mission stinger. If the first gave only 2, the sum is 5 and the round stinger
    // plays. Before the last mission it is always the round stinger.
    const bool hasEveryStar =
        !board.MissionHandler.HaveMoreLevels() && board.Session.StarsCollected == board.MissionHandler.StarsTotal();
    return hasEveryStar ? Stinger::SkillMission_FlawlessFullMission : Stinger::SkillMission_FlawlessRound;
}

Routine SkeetMissionCompleteState::CelebrationSequence() {
    constexpr float celebrationDurationMin = 2;
    const float celebrationTimestamp = Time::RealNow();
    if (missionResult.IsFull()) {
        co_await Blackboard().player->AnimateSoftbody(AnimationCategory::Celebration);
    } else if (missionResult.Collected > 0) {
        co_await Blackboard().player->AnimateSoftbody(AnimationCategory::ShortCelebration);
    }
    // Fills the celebration up to 2 seconds: one of 1.2 seconds is followed by a wait of 0.8, one
    // of 3 seconds by none. Without stars there is no animation, and nearly the whole 2 seconds
    // are waited.
    const float rest = celebrationDurationMin - (Time::RealNow() - celebrationTimestamp);
    if (rest > 0) co_await Seconds(rest);
}

void SkeetCompleteState::Enter() { GameAudio::PauseGameplaySoundsForResultOverlays(); }

Routine SkeetCompleteState::Enumerator() { co_return EndRun(StateMachine()); }

void SkeetTeardownState::Enter() {
    DialogueLocator::Service()->ClearHints();
    GameAudio::UnpauseGameplaySoundsForResultOverlays();
    GameMusicPlayer::Instance()->OnExitSkeetMission();
    // The host is told last, when hints, sounds and music have been dealt with.
    Blackboard().GameMode->Communication()->End();
}

}  // namespace Brennik::Tolvik
