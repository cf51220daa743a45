#include "modes/duel/ui/tournament_info.h"
#include "modes/duel/ui/tournament_result.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

using DuelScreens = WorldTest;

// As in a duel whose screens are not loaded: each sequence ends at once, and the next round still counts on.
TEST_F(DuelScreens, WithoutViewsTheyKeepTheirModelsAndWaitForNothing) {
    DuelTournamentInfoPresenter info;
    info.SetOpponentInfo("ANNIE", "Rank 3", "SE");
    info.SetTournamentInfo(64, 6);
    info.SetTournamentInfo(32, 5);
    EXPECT_FALSE(Start(info.DisplayTournamentSequence()).IsRunning());
    const auto& bill = info.GetModel();
    EXPECT_EQ(std::tie(bill.OpponentName, bill.OpponentRank, bill.OpponentCountry),
              std::tuple("ANNIE", "Rank 3", "SE"));
    EXPECT_EQ(std::tuple(bill.PlayersRemainingCached, bill.PlayersRemaining, bill.RoundsRemaining),
              std::tuple(64, 32, 5));

    DuelTournamentResultPresenter result;
    result.SetStars(2, 10);
    EXPECT_FALSE(Start(result.RevealStarsSequence(3)).IsRunning());
    EXPECT_FALSE(Start(result.WaitForInput()).IsRunning());
    EXPECT_FALSE(Start(result.RevealStarsSequence(1)).IsRunning());
    EXPECT_EQ(std::pair(result.GetModel().Stars, result.GetModel().StarsTotal), std::pair(6, 10));
}

}  // namespace
}  // namespace Brennik::Tolvik
