/*
 * Closes a tournament in steps that hand over by ChangeState: the player's record goes to
 * matchmaking, the result is worked out, paid and shown, and then the scene is let go or another
 * tournament begins. The result state computes its figures once on entering, before anything is
 * paid, and its later sequences read those stored figures while the progress behind them changes.
 * Coins shown in a popup are paid on the spot and marked in the same result that the host receives
 * afterwards, so the payouts have to come before the hand-over.
 */
#include "modes/duel/states/tournament_end.h"

#include "common/application_environment.h"
#include "common/dynamic_content.h"
#include "modes/duel/duel_blackboard.h"
#include "modes/duel/states/tournament_start.h"
#include "online/matchmaking/matchmaking_service.h"
#include "online/rating/rate_game.h"
#include "online/telemetry/form_records.h"
#include "platform/audio/game_audio.h"
#include "platform/audio/game_music_player.h"
#include "progression/reward_service.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

namespace {

constexpr float StarbarHintDelay = 0.5f;

}

Routine DuelSavePlayerStatsState::Enumerator() {
    const Ref<MatchmakingService> matchmaking = MatchmakingLocator::Service();
    // The service may be absent, and everything below dereferences it, so the co_return is needed
    // as well as the change of state.
    if (ApplicationEnvironment::Mode() != EnvironmentMode::Full || !matchmaking) co_return ChangeState<DuelOverState>();

    const DuelBlackboard& duel = Blackboard();
    const DuelSession& session = duel.Session;
    // Counts the lost round too: with 2 wins out of 5 rounds this is 3, and with all 5 won it is
    // capped at 5. Opponents further up the ladder were never met.
    const int matches = duel.tournamentInfo.MatchesStarted();
    matchmaking->RemovePlayedDiradCandidates(matchmaking->ResolveMatchmakingMode(), duel.tournamentInfo.Presets,
                                             matches);
    matchmaking->UpdateStats(duel.PlayerStatsCalculator.ComputePlayerStats(), session.wins, matches);
    // The commit gives the data of both sides, and comparing their ranks below is what tells
    // whether this tournament moved the player. A fall counts as a change as well as a rise.
    const auto [before, after] = matchmaking->CommitDataChanges();
    const Rank rank = matchmaking->GetRankProgress().rank;
    Log::Info("Rank: {0}, IsUndefeated: {1}, {2}/{3}", rank, session.IsUndefeated(), session.wins, session.duels);

    // Awaited, so that the popup is over before the result screen opens.
    co_await RankUpSequence(rank, after.rankProgress.rank != before.rankProgress.rank);
    StatsBroadcasterLocator::Service()->PostRoutine(std::make_shared<PlayerRecordingTransferGoogleForm>(
        after.playerStats, after.rankProgress, matchmaking->GetSessionId(), duel.weaponCase->Name()));
    ChangeState<DuelOverState>();
}

// A champion has popups enough, so the new rank then waits for the next defeat.
Routine DuelSavePlayerStatsState::RankUpSequence(Rank rank, bool hasChanged) {
    const std::shared_ptr<ProfileProgressData> profile = Blackboard().progress->Profile();
    // An unbeaten player only gets the pending flag set, and without a change an older flag stays
    // as it is. The flag makes the next defeat enter the other branch even if that tournament
    // leaves the rank alone.
    if (Blackboard().Session.IsUndefeated()) {
        if (hasChanged) profile->SetHasPendingRank(true);
    } else if (hasChanged || profile->HasPendingRank()) {
        if (profile->SeenRank() < rank) co_await RewardLocator::Service()->ShowRankUpSequence(rank);
        // Saved even when nothing was shown. If the seen rank was 3 and the player falls to 2,
        // then 2 is kept, and a later return to 3 is shown again.
        profile->SetSeenRank(rank);
        profile->SetHasPendingRank(false);
    }
}

void DuelOverState::Enter() {
    DuelBlackboard& duel = Blackboard();
    // Remembered now because handing over the reward may complete the onboarding before
    // WaitForPlayerAction looks at it.
    isWaitingForFirstUnlock = duel.progress->Onboarding()->State() != OnboardingState::OnboardingCompleted;
    duel.IsTimeToChangeWeapon = true;
    // Registered under this state, which Exit uses to remove it again. Retry is passed to the host
    // and doesn't change the state here.
    duel.uiResult.OnBroadcast.Add(this, [&duel](GameplayActions key) {
        if (key == GameplayActions::Retry) duel.GameMode->Communication()->Retry();
    });

    // Has to be taken before the host receives the reward, so that the stars collected previously
    // don't include those of this tournament.
    duelResultData = DuelResultData(duel.progress->CurrentLevel().get(), duel.tournamentInfo, duel.Session);
    const bool isWon = duelResultData.IsTournamentWinner;
    const std::shared_ptr<CollectablesProgressData> collectables = duel.progress->Collectables();
    const Sponkler hero = collectables->SelectedSponkler();
    // Looked up before the win is recorded two lines down; afterwards the hero could no longer be
    // told from an earlier winner.
    isFirstTimeWinner = isWon && std::ranges::count(collectables->TournamentWinners(), hero) == 0;
    if (isWon) GameMusicPlayer::Instance()->OnTournamentWin();
    if (isFirstTimeWinner) collectables->WinTournamentWithSponkler(hero);

    // Starts from empty because the coin fields below are set only under their conditions, and
    // nothing may be left from an earlier tournament.
    gameResultData = {};
    gameResultData.stars = duelResultData.StarsCollectedThisSession;
    gameResultData.crowns = isWon ? 1 : 0;
    gameResultData.flawless = isWon;
    if (isWon) gameResultData.coinsGameMode = DynamicContent::CoinRewardTournamentWin();
    if (isFirstTimeWinner) gameResultData.coinsSponkler = DynamicContent::CoinRewardNewSponkler();
    if (duelResultData.IsCollectingLastStar) gameResultData.coinsAllStars = DynamicContent::CoinRewardAllStars();
}

void DuelOverState::Exit() { Blackboard().uiResult.OnBroadcast.RemoveAll(this); }

Routine DuelOverState::Enumerator() {
    DuelBlackboard& duel = Blackboard();
    DuelTournamentResultPresenter& screen = duel.uiResult;
    screen.SetStars(duelResultData.StarsCollectedPreviously, duelResultData.StarsTotal);
    screen.SetTournamentProgress(duel.tournamentInfo.RoundsRemaining());
    screen.SetPortrait(duel.Player->Identifier(), duel.progress->Profile()->GetColorMode());
    if (duelResultData.IsTournamentWinner) co_await TournamentWinSequence();

    co_await screen.ShowSequence();
    co_await screen.RevealStarsSequence(duelResultData.StarsCollectedThisSession);
    if (duelResultData.IsCollectingLastStar) {
        GameAudio::StarGridLastPoint();
        co_await RewardLocator::Service()->ShowAllStarsCollectedSequence(Pay(gameResultData.coinsAllStars));
    }

    // Comes after both places that call Pay, since the result must already carry their marks when
    // the host reads it.
    duel.GameMode->Communication()->Reward(gameResultData);
    RateGame::ShowBasedOnProgress(*duel.progress);
    co_await WaitForPlayerAction();
    co_await screen.HideResultsSequence();

    if (ApplicationEnvironment::Mode() == EnvironmentMode::Full) co_return ChangeState<DuelTearDownState>();
    // The stars of a tournament are counted from these wins, so the next one has to begin at zero.
    duel.Session.wins = 0;
    if (duel.CurrentArena->IsOutOfModes()) {
        ChangeState<DuelChangeArenaState>();
    } else {
        ChangeState<DuelInitState>();
    }
}

Routine DuelOverState::TournamentWinSequence() {
    const int crowns = Blackboard().progress->Collectables()->GetValue(CollectableTypes::Crowns);
    // The host hasn't added the new crown yet, hence the one on top: a player with 0 crowns sees
    // the one for 1. The addition saturates instead of overflowing.
    const int crownIndex = CollectablesProgressData::GetCrownIndexByAmount(SaturatingAdd(crowns, 1));
    co_await Blackboard().uiResult.ShowTournamentWinSequence(crownIndex);
    const int coins = Pay(SaturatingAdd(gameResultData.coinsGameMode, gameResultData.coinsSponkler));
    co_await RewardLocator::Service()->ShowTournamentWinBonusSequence(coins, isFirstTimeWinner);
}

// Gives the progress what Collect returns, but returns the requested amount, which the popups
// display.
int DuelOverState::Pay(int coins) {
    Blackboard().progress->Consumable()->Collect(ConsumableTypes::Coins, gameResultData.Collect(coins));
    return coins;
}

// The host has collected the result by now, which may have completed the onboarding.
Routine DuelOverState::WaitForPlayerAction() {
    DuelBlackboard& duel = Blackboard();
    DuelTournamentResultPresenter& screen = duel.uiResult;
    const OnboardingState onboarding = duel.progress->Onboarding()->State();
    if (onboarding == OnboardingState::TutorialCompleted) {
        // Retry is the only button offered right after the tutorial.
        screen.UpdateButtons({.retry = true});
        screen.TriggerRetryHint();
        co_return co_await screen.WaitForInput();
    }
    // Returns without waiting, so the results are hidden again straight after their animation.
    if (onboarding == OnboardingState::Clean || !duel.level) co_return;

    const std::shared_ptr<LevelProgressData> record = duel.progress->CurrentLevel();
    // Looks only at stars gained since the player last saw the bar: with 3 seen and 5 collected,
    // the range is 4 to 5.
    if (!duel.level->GetNextUnlockableInRange(record->StarsSeen() + 1, record->StarsCollected())) {
        screen.UpdateButtons({.retry = true, .close = true});
        co_await screen.WaitForInput();
    } else if (isWaitingForFirstUnlock) {
        screen.SetStarsVisibility(true);
        co_await RealSeconds(StarbarHintDelay);
        screen.UpdateButtons({.starbar = true});
        screen.TriggerStarbarHint();
        co_await screen.WaitForInput();
    } else {
        screen.UpdateButtons({});  // straight on to the menu, whose star bar shows the unlock
    }
}

// Also reached when the arena feed has run dry, so it can't count on a finished round. The host is
// told last, once the blackboard has dropped its camera, spawners and characters.
void DuelTearDownState::Enter() {
    DuelBlackboard& duel = Blackboard();
    DialogueLocator::Service()->ClearHints();
    duel.IsPauseEnabled = false;
    duel.CameraController = nullptr;
    duel.spawners.clear();
    duel.Player = duel.Opponent = nullptr;
    GameAudio::ChangePlaylistClip(GameAudioKeys::PlaylistController::Ambience, GameAudioKeys::PlaylistClip::Silence);
    duel.GameMode->Communication()->End();
}

}  // namespace Brennik::Tolvik
