/*
 * Shows how the run ended and pays for it. `Enter` compares the run's stars with the card's
 * record, and `Enumerator` turns the difference into a `GameResultData`, plays either the star
 * sequence or the super shot's verdict, reports to the host and enters `SkeetTeardownState`. Bonus
 * coins go through `Pay` on the way, so the sequences must finish before the result is reported. A
 * retry reaches the host separately, through a listener attached from `Enter` to `Exit`.
 */
#include "modes/skillshot/states/result_state.h"

#include "common/dynamic_content.h"
#include "modes/skillshot/skeet_blackboard.h"
#include "modes/skillshot/states/outcome_states.h"
#include "online/rating/rate_game.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/game_localization.h"
#include "progression/reward_service.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

using MissionResult = MissionValidator::MissionResult;

void SkeetResultState::Enter() {
    SkeetBlackboard& board = Blackboard();
    board.uiResult.OnBroadcast.Add(this, &SkeetResultState::OnResultBroadcast);
    missionResult = {board.Session.StarsCollected, board.MissionHandler.StarsTotal()};

    const auto level = board.progress->CurrentLevel();
    card = level ? level->GameModes().Selected() : nullptr;
    // Without a card `Enumerator` finds no asset either, plays no sequence, and goes straight to
    // the report and the teardown.
    if (!card) return;
    // Only stars beyond the record count as new: a record of 4 and a run of 6 give 2, while a run
    // of 3 gives 0 instead of -1.
    const int newStars = std::max(missionResult.Collected - card->StarsCollected(), 0);
    skeetResultData = {.StarsCollectedPreviously = card->StarsCollected(),
                       .StarsCollectedThisSessionThatWasNotCollectedBefore = newStars,
                       .CollectedAllStars = missionResult.IsFull(),
                       .IsCollectingLastStar = newStars > 0 && missionResult.IsFull()};
}

Routine SkeetResultState::Enumerator() {
    SkeetBlackboard& board = Blackboard();
    GameResultData result;
    result.stars = skeetResultData.StarsCollectedThisSessionThatWasNotCollectedBefore;
    // Repeating a full run brings no new stars, so this bonus belongs to the run that completes
    // the card.
    if (skeetResultData.IsCollectingLastStar) result.coinsAllStars = DynamicContent::CoinRewardAllStars();

    const auto asset = board.level && card ? board.level->GetGameModeByIdentifier(card->Identifier()) : nullptr;
    if (asset && asset->Mode() == GameMode::SuperSkillshot) {
        result.flawless = board.Session.MissionResult == MissionResult::Success;
        // Only the first flawless win pays: with `GamesFlawless()` at 0 the coins are set, from 1
        // on they are not.
        if (result.flawless && card->GamesFlawless() <= 0) result.coinsFlawless = DynamicContent::CoinRewardFlawless();
        co_await SuperSkillshotSequence(result);
    } else if (asset && (asset->Mode() == GameMode::SkillShot || asset->Mode() == GameMode::FunSkillshot)) {
        // All of no stars are easily collected, even in a failure.
        result.flawless = skeetResultData.CollectedAllStars && board.Session.MissionResult != MissionResult::Failed;
        co_await SkillshotSequence(result);
    }

    // Comes after the sequences because `Pay` calls `Collect` on this same `result` while they
    // run.
    board.GameMode->Communication()->Reward(result);
    // After either sequence the transition already covers the screen, so this isn't seen.
    board.uiResult.Visibility(false);
    ChangeState<SkeetTeardownState>();
}

void SkeetResultState::Exit() { Blackboard().uiResult.OnBroadcast.RemoveAll(this); }

Routine SkeetResultState::SkillshotSequence(GameResultData& result) {
    SkeetResultPresenter& screen = Blackboard().uiResult;
    // Shows the old record first, so the reveal starts from there, and stores the total that the
    // reveal uses at its end.
    screen.SetStars(skeetResultData.StarsCollectedPreviously, missionResult.Total);
    co_await screen.RevealStarsSequence(skeetResultData.StarsCollectedPreviously, missionResult.Collected);
    if (skeetResultData.IsCollectingLastStar) {
        // `Pay` runs as the argument is evaluated, so the coins are collected before the animation
        // starts.
        co_await RewardLocator::Service()->ShowAllStarsCollectedSequence(Pay(result, result.coinsAllStars));
    }
    RateGame::ShowBasedOnProgress(*Blackboard().progress);
    co_await WaitForPlayerAction();
    co_await LeaveSequence();
}

Routine SkeetResultState::SuperSkillshotSequence(GameResultData& result) {
    SkeetResultPresenter& screen = Blackboard().uiResult;
    // The super shot is judged by won or lost, so the stars' heading stays hidden.
    screen.SetStarsCollectedVisibility(false);
    screen.UpdateButtons(false, false, false);
    co_await screen.ShowSequence();
    if (result.coinsFlawless > 0) {
        co_await RewardLocator::Service()->ShowSuperSkillFlawlessSequence(Pay(result, result.coinsFlawless));
    }
    co_await SuperVerdictSequence(result.flawless);
    // Both buttons are offered whatever the outcome; unlike `WaitForPlayerAction`, this path
    // doesn't look for an unlock.
    screen.UpdateButtons(true, true, false);
    RateGame::ShowBasedOnProgress(*Blackboard().progress);
    co_await screen.WaitForInput();
    co_await LeaveSequence();
}

Routine SkeetResultState::SuperVerdictSequence(bool won) {
    SkeetResultPresenter& screen = Blackboard().uiResult;
    // Puts a term under the common prefix and fills in the player's name: "Failed/Title" is looked
    // up as "Gameplay/Skillshot/Super/Result/Failed/Title".
    const auto words = [name = Blackboard().progress->Profile()->Name()](std::string_view term) {
        return GameLocalization::GetTranslation(fmt::format("Gameplay/Skillshot/Super/Result/{}", term), {name});
    };
    if (!won) {
        GameAudio::PlayOneShot(GameAudioKeys::UI::Stinger::LoseStinger);
        co_return co_await screen.ShowText(words("Failed/Title"), words("Failed/Subtitle"));
    }
    GameAudio::PlayOneShot(GetSoundGroup(GameAudioKeys::UI::Overlay::Action::SuperSkillShot_Completed));
    UIParticleEvents::TriggerEffect(UIParticleEffect::SuperSkillshotWin);
    co_await screen.ShowText(words("Success/Title"), words("Success/Subtitle/1"));
    screen.SetSubtitleRewardText(words("Success/Subtitle/2"));
    co_await screen.ShowSubtitleRewardSequence();
}

Routine SkeetResultState::WaitForPlayerAction() {
    SkeetBlackboard& board = Blackboard();
    // With an unlock waiting on the star bar, the player goes straight there.
    const auto record = board.progress->CurrentLevel();
    // The range runs from the first star not yet seen to the last one collected: with 4 seen and 6
    // collected, 5 to 6. An unlock in it hides both buttons and skips the wait. Level and record
    // must exist here, which holds because `Enumerator` starts a sequence only with an asset.
    const bool mayChoose = !board.level->GetNextUnlockableInRange(record->StarsSeen() + 1, record->StarsCollected());
    board.uiResult.UpdateButtons(mayChoose, mayChoose, false);
    if (mayChoose) co_await board.uiResult.WaitForInput();
}

Routine SkeetResultState::LeaveSequence() {
    co_await Blackboard().uiResult.HideResultSequence();
    co_await Blackboard().uiTransition.ShowSequence();
}

int SkeetResultState::Pay(GameResultData& result, int coins) {
    // What is credited is the amount `Collect` returns; the caller gets `coins` back to show.
    Blackboard().progress->Consumable()->Collect(ConsumableTypes::Coins, result.Collect(coins));
    return coins;
}

void SkeetResultState::OnResultBroadcast(GameplayActions key) {
    // Quitting needs no answer here: either key ends `WaitForInput`, and the state then runs on to
    // the teardown. A retry differs only in that the host is told.
    if (key == GameplayActions::Retry) Blackboard().GameMode->Communication()->Retry();
}

}  // namespace Brennik::Tolvik
