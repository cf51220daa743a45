/*
 * Plays tournaments to a win or a defeat and checks what they leave in the player's progress:
 * stars, coins, crowns, winners and the rank shown. The offline tests work straight on the hosted
 * duel. The online ones first feed matchmaking enough results for a rank and put stub services
 * into the locators, which the duel then meets while it runs. Coins are compared as whole sums
 * that start from 200, so a payment that is left out or made twice shows up.
 */
#include "modes/duel/hosted_duel.h"

#include "online/backend/remote_services.h"
#include "online/matchmaking/matchmaking_service.h"
#include "progression/reward_service.h"

namespace Brennik::Tolvik {
namespace {

using DuelTournament = HostedDuelTest;

TEST_F(DuelTournament, SixWinsPayTheCrownOnceAndLeaveNothingBehind) {
    const GameModesData::Mode card = progress.CurrentLevel()->GameModes().Selected();
    // Six wins bring more stars than the four the card can hold, so the card fills up, stays at 4
    // and pays its coins for the last star.
    card->SetStarsTotal(4);
    Begin();
    std::vector<int> objects;
    for (int round = 0; round < 6; ++round) {
        RunTo("DuelPrepareOpponentState");
        RunSeconds(1);
        // The shift halves the field each round: 64, 32, 16, 8, 4 and, in round index 5, the 2
        // players of the final.
        EXPECT_EQ(std::ranges::count(Probe::Take().texts, std::to_string(64 >> round)), 2) << "the count and its plate";
        EXPECT_EQ(Shows("THE FINAL"), round == 5);
        objects.push_back(Scenes::ObjectCount());
        WinRound();
    }
    // Equal counts in the third and the sixth round show that the rounds between them leave no
    // objects behind.
    EXPECT_EQ(objects[5], objects[2]);

    Press("Retry");
    RunTo("DuelTearDownState");
    EXPECT_EQ(events, "retry end ");
    EXPECT_EQ(reward.value().Coins(), 0);
    EXPECT_EQ(Coins(), 200 + 6 * 2 + 150 + 150 + 100);  // rounds, tournament, new character, last star
    EXPECT_EQ(card->StarsCollected(), 4);
    EXPECT_EQ(progress.Collectables()->GetValue(CollectableTypes::Crowns), 1);
    EXPECT_EQ(progress.Collectables()->TournamentWinners(), std::vector{Sponkler::Default});
    // This counts rounds and not tournaments, so one tournament makes it six.
    EXPECT_EQ(progress.Gameplay()->DuelsPlayed(), 6);
}

TEST_F(DuelTournament, ADefeatKeepsItsStarsAndLeadsANewPlayerToTheFirstUnlock) {
    // This listener joins the fixture's own one, which still fills reward. It moves the onboarding
    // on when the reward comes, and the end screen is then expected to offer Starbar in place of
    // Retry.
    machine->Communication()->OnReward.Add(
        this, [this](GameResultData&) { progress.Onboarding()->SetState(OnboardingState::OnboardingCompleted); });
    Begin();
    WinRound();
    WinRound();
    Draw();
    Duel().Player->DrainHealth();

    ASSERT_TRUE(RunUntil([] { return FindButton("Starbar").has_value(); }, 30));
    EXPECT_FALSE(FindButton("Retry"));
    Press("Starbar");
    RunTo("DuelTearDownState");
    EXPECT_EQ(events, "end ");
    // Two won rounds give two stars and 2 * 2 coins on top of the 200; the lost third round adds
    // nothing.
    EXPECT_EQ(reward.value().stars, 2);
    EXPECT_EQ(reward.value().crowns, 0);
    EXPECT_EQ(Coins(), 204);
}

/// Which characters had won a tournament before, and the one who wins this one.
struct Winners {
    std::vector<Sponkler> before;
    Sponkler hero;
    bool isFirstWin;
};

class FirstWinBonus : public HostedDuelTest, public testing::WithParamInterface<Winners> {};

TEST_P(FirstWinBonus, IsPaidForACharactersFirstTournamentWinAndNeverAgain) {
    const Winners& winners = GetParam();
    const std::shared_ptr<CollectablesProgressData> collectables = progress.Collectables();
    // Earlier wins are entered straight into the collectables, and the coin sum below has no share
    // for them.
    for (const Sponkler sponkler : winners.before) collectables->WinTournamentWithSponkler(sponkler);
    collectables->UnlockSponkler(winners.hero);
    collectables->SelectSponkler(winners.hero);
    progress.CurrentLevel()->GameModes().Selected()->SetStarsTotal(30);  // so that no all-stars coins come in
    Begin();
    for (int round = 0; round < 6; ++round) WinRound();
    Press("Retry");
    RunTo("DuelTearDownState");

    const int bonus = winners.isFirstWin ? 150 : 0;
    EXPECT_EQ(Coins(), 200 + 6 * 2 + 150 + bonus);  // rounds, tournament, first win
    EXPECT_EQ(reward.value().coinsSponkler, bonus);
    // A character who wins again is not listed twice: the count stays at one even where the hero
    // was among the winners before.
    EXPECT_EQ(std::ranges::count(collectables->TournamentWinners(), winners.hero), 1);

    // The result is paid in full: collecting it again, as a retry or a second reward would, adds nothing.
    progress.CollectResult(*reward);
    GameResultData again = *reward;
    progress.CollectResult(again);
    EXPECT_EQ(Coins(), 200 + 6 * 2 + 150 + bonus);
}

// The bonus goes by character: Default has already won in the third case, yet Chicken's first win
// still pays 150. In the fourth, Chicken has won before and gets nothing extra.
INSTANTIATE_TEST_SUITE_P(DuelTournament, FirstWinBonus,
                         testing::Values(Winners{{}, Sponkler::Default, true},
                                         Winners{{Sponkler::Default}, Sponkler::Default, false},
                                         Winners{{Sponkler::Default}, Sponkler::Chicken, true},
                                         Winners{{Sponkler::Chicken, Sponkler::Default}, Sponkler::Chicken, false}));

// Records the ranks it is asked to show and returns an empty routine, so no popup holds the duel
// up.
struct RankPopups : RewardServiceStub {
    Routine ShowRankUpSequence(Rank rank) override {
        shown.push_back(rank);
        return {};
    }
    std::vector<Rank> shown;
};

/// A player who has fought enough, and well enough, to play online and to hold a rank.
class OnlineTournament : public HostedDuelTest {
protected:
    OnlineTournament() {
        progress.Onboarding()->CompleteFirstBotTournament();
        RemoteServicesLocator::SetFromResolverAsync(RemoteServicesResolverStub());
        // The services arrive asynchronously, so frames run until the locator holds them and only
        // then is matchmaking set up.
        RunUntil([] { return RemoteServicesLocator::Services().has_value(); });
        RewardLocator::SetService(popups);
        MatchmakingLocator::SetService(std::make_shared<MatchmakingService>(
            machine, LoadAsset<MatchmakingPreset>("online/matchmaking"), &database, &progress));
        // Twelve tournaments of six rounds go into the statistics, with a commit after each. The
        // resulting rank must lie strictly between Rank0 and Rank10, which RankUpPresentation
        // asserts before it relies on it.
        for (int tournament = 0; tournament < 12; ++tournament) {
            PlayerStatsCalculator rounds;
            for (int round = 0; round < 6; ++round) rounds.AddRecording({true, 0.4f, 10, {4}, {0, 3, 6}});
            MatchmakingLocator::Service()->UpdateStats(rounds.ComputePlayerStats(), 6, 6);
            MatchmakingLocator::Service()->CommitDataChanges();
        }
    }

    DatabaseServiceStub database;
    std::shared_ptr<RankPopups> popups = std::make_shared<RankPopups>();
};

TEST_F(OnlineTournament, WithNoNameChosenItPlaysUnsignedAgainstSixOpponents) {
    ASSERT_EQ(MatchmakingLocator::Service()->ResolveMatchmakingMode(), MatchmakingMode::OnlinePlay);
    Begin();
    RunTo("DuelPrepareOpponentState");
    // The player qualifies for online play but has not updated the name, so there is no sign-in,
    // and the tournament still gets its six rounds.
    EXPECT_FALSE(RemoteServicesLocator::AuthService()->IsUserValid());
    EXPECT_EQ(Duel().tournamentInfo.Rounds(), 6);
}

TEST_F(OnlineTournament, ANamedPlayerSignsInAndIsShownAPendingRankAfterADefeat) {
    const std::shared_ptr<ProfileProgressData> profile = progress.Profile();
    // The updated name is what makes the difference to the test above: with it, the user is valid
    // once the duel has begun.
    profile->SetHasUpdatedName(true);
    profile->SetHasPendingRank(true);
    Begin();
    Draw();
    EXPECT_TRUE(RemoteServicesLocator::AuthService()->IsUserValid());

    Duel().Player->DrainHealth();
    RunTo("DuelOverState");
    const Rank rank = MatchmakingLocator::Service()->GetRankProgress().rank;
    EXPECT_EQ(popups->shown, std::vector{rank});
    EXPECT_EQ(profile->SeenRank(), rank);
    EXPECT_FALSE(profile->HasPendingRank());
}

/// The rank that a lost tournament finds, against the rank that the player has already been shown.
struct SeenRank {
    int seenOverRank;  // the seen rank, as steps above the rank
    bool isShown;
};

class RankUpPresentation : public OnlineTournament, public testing::WithParamInterface<SeenRank> {};

TEST_P(RankUpPresentation, ShowsAPendingRankOnlyWhenItIsNewAndThenRemembersIt) {
    const Rank rank = MatchmakingLocator::Service()->GetRankProgress().rank;
    // The cases step one rank down and one up from here, so the rank needs a neighbour on both
    // sides.
    ASSERT_GT(rank, Rank::Rank0);
    ASSERT_LT(rank, Rank::Rank10);
    const std::shared_ptr<ProfileProgressData> profile = progress.Profile();
    profile->SetHasUpdatedName(true);
    profile->SetSeenRank(Rank(int(rank) + GetParam().seenOverRank));
    profile->SetHasPendingRank(true);
    Begin();
    Draw();
    Duel().Player->DrainHealth();
    RunTo("DuelOverState");

    // The checks below compare with the rank read before the duel, so they hold only if the defeat
    // has not moved it.
    ASSERT_EQ(MatchmakingLocator::Service()->GetRankProgress().rank, rank) << "one lost round moved the rank";
    EXPECT_EQ(popups->shown, GetParam().isShown ? std::vector{rank} : std::vector<Rank>{});
    // The seen rank follows the current one downwards too: with seenOverRank at 1 nothing is
    // shown, yet the remembered rank drops by one step.
    EXPECT_EQ(profile->SeenRank(), rank);
    EXPECT_FALSE(profile->HasPendingRank());
}

INSTANTIATE_TEST_SUITE_P(OnlineTournament, RankUpPresentation,
                         testing::Values(SeenRank{-1, true}, SeenRank{0, false}, SeenRank{1, false}));

}  // namespace
}  // namespace Brennik::Tolvik
