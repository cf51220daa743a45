#include <gtest/gtest.h>

#include "online/matchmaking/ranking.h"

namespace Brennik::Tolvik {
namespace {

using enum Rank;

/// Eleven ranks, 150 points apart, with the default balance limits of -5 and 2.
struct EvenRanking : RankingPreset {
    explicit EvenRanking(int requiredMatches = 10) {
        for (Rank rank : ValuesOf<Rank>()) {
            rankEntries.push_back(
                {.rank = rank, .rankPointsLimit = int(rank) * 150, .requiredMatchesForRankChange = requiredMatches});
        }
    }
};

TEST(RankVerdict, PushesDownOnlyBelowTheRankUnderAndUpOnlyAboveTheRankOver) {
    const EvenRanking ranking;
    struct Case {
        Rank rank;
        float rankPoints;
        int verdict;
    };
    // Rank1 sits between the limits of Rank0 (0) and Rank2 (300); its own 150 plays no part.
    for (const Case& c : std::initializer_list<Case>{
             {Rank1, -0.01f, -1},
             {Rank1, 0, 0},
             {Rank1, 140, 0},
             {Rank1, 150, 0},
             {Rank1, 290, 0},
             {Rank1, 300, 0},
             {Rank1, 300.01f, 1},
             // At the ends the rank itself stands in for the missing neighbour.
             {Rank0, -0.01f, -1},
             {Rank0, 0, 0},
             {Rank0, 150, 0},
             {Rank0, 150.01f, 1},
             {Rank10, 1350, 0},
             {Rank10, 1349.9f, -1},
             {Rank10, 1500, 0},
             {Rank10, 1500.1f, 1},
         }) {
        EXPECT_EQ(ranking.GetRankDeltaFromRankPoints(c.rankPoints, c.rank), c.verdict)
            << fmt::format("{}", c.rank) << " at " << c.rankPoints;
    }
}

TEST(RankChange, MovesWhenTheBalanceReachesALimitAndReportsItEvenAtTheEnds) {
    const EvenRanking ranking;
    const RankEvaluator evaluator(&ranking);
    struct Case {
        Rank rank;
        int balance;
        Rank after;
        bool changed;
    };
    for (const Case& c : std::initializer_list<Case>{
             {Rank5, -6, Rank4, true},
             {Rank5, -5, Rank4, true},
             {Rank5, -4, Rank5, false},
             {Rank5, 0, Rank5, false},
             {Rank5, 1, Rank5, false},
             {Rank5, 2, Rank6, true},
             {Rank5, 3, Rank6, true},
             {Rank0, -5, Rank0, true},
             {Rank10, 2, Rank10, true},
         }) {
        RankProgress progress{.rank = c.rank, .matchesSinceLastUpdate = 12, .wins = 7, .balance = c.balance};
        EXPECT_EQ(evaluator.ComputeRank(progress), c.changed)
            << fmt::format("{}", c.rank) << " with balance " << c.balance;
        EXPECT_EQ(progress.rank, c.after) << fmt::format("{}", c.rank) << " with balance " << c.balance;
    }
}

TEST(RankChange, IsWeighedOnceTheMatchesReachTheRanksRequirement) {
    const EvenRanking ranking(10);
    const RankEvaluator evaluator(&ranking);
    for (const auto& [matches, evaluated] : {std::pair{0, false}, {9, false}, {10, true}, {11, true}}) {
        EXPECT_EQ(evaluator.ShouldEvaluate({.rank = Rank3, .matchesSinceLastUpdate = matches}), evaluated) << matches;
    }

    // The points are the share of matches won times the score, and feed the verdict of the player's own rank.
    const RankProgress progress{.rank = Rank3, .matchesSinceLastUpdate = 10, .wins = 5};
    EXPECT_FLOAT_EQ(evaluator.ComputeRankPoints(1000, progress), 500);
    EXPECT_EQ(evaluator.ComputeBalanceDelta(601, progress), 1);  // above Rank4's 600
    EXPECT_EQ(evaluator.ComputeBalanceDelta(600, progress), 0);
    EXPECT_EQ(evaluator.ComputeBalanceDelta(300, progress), 0);  // Rank2's limit itself
    EXPECT_EQ(evaluator.ComputeBalanceDelta(299, progress), -1);
}

}  // namespace
}  // namespace Brennik::Tolvik
