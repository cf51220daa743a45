#include "engine/core/node.h"
#include "engine/core/strings.h"
#include "support/world_test.h"

// The bounds are wide: any change to the physics reshuffles these few fights. docs/content/bots.md has the figures.

namespace Brennik {
namespace {

struct Round {
    int round = 0;
    int rank = 0;
    bool won = false;
    std::string by;
    float seconds = 0;
    float opponentAimSpeed = 0;
};

using Rounds = std::vector<Round>;

Rounds Play(const std::vector<std::string>& options, const std::string& script) {
    const ProgramRun run = RunPlaytest(options, "rounds on\n" + script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Rounds rounds;
    for (const std::string& line : Split(run.out, '\n')) {
        if (line.empty()) continue;
        const Node answer = ParseYaml(line, "answer");
        rounds.push_back({.round = answer["round"].AsInt(),
                          .rank = answer.Find("rank") ? answer["rank"].AsInt() : 0,
                          .won = answer["won"].AsBool(),
                          .by = answer["by"].AsText(),
                          .seconds = answer["seconds"].AsFloat(),
                          .opponentAimSpeed = answer["opponent_aim_speed"].AsFloat()});
    }
    return rounds;
}

/// From an empty data folder.
Rounds PlayTournaments(std::string_view skill, int count, int seed) {
    return Play(
        {"--seed", std::to_string(seed)},
        fmt::format("autoplay {}\nuntil state ApplicationMainMenuState within 900\ntournaments {}", skill, count));
}

int WinsOfRound(const Rounds& rounds, int number) {
    return int(std::ranges::count_if(rounds, [&](const Round& each) { return each.round == number && each.won; }));
}

template <class Measure>
float Mean(const Rounds& rounds, Measure measure) {
    float sum = 0;
    for (const Round& each : rounds) sum += float(std::invoke(measure, each));
    return sum / float(rounds.size());
}

TEST(BalanceLong, TheNoviceGetsPastTwoRoundsOfTheFirstTournamentAndSometimesWinsIt) {
    constexpr int seeds = 12;
    int pastTwo = 0;
    int champions = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        const Rounds rounds = PlayTournaments("novice", 1, seed);
        pastTwo += WinsOfRound(rounds, 2);
        champions += WinsOfRound(rounds, 6);
    }
    EXPECT_GE(pastTwo, seeds - 2);
    EXPECT_GT(champions, 0);
    EXPECT_LT(champions, seeds);
}

TEST(BalanceLong, MatchedOpponentsFollowThePlayersSkill) {
    constexpr int tournaments = 14;
    const Rounds novice = PlayTournaments("novice", tournaments, 1);
    const Rounds expert = PlayTournaments("expert", tournaments, 1);
    ASSERT_FALSE(novice.empty() || expert.empty());

    EXPECT_GT(Mean(expert, &Round::opponentAimSpeed), 1.5f * Mean(novice, &Round::opponentAimSpeed));
    EXPECT_NEAR(Mean(novice, &Round::won), 0.8f, 0.17f);
    EXPECT_GT(WinsOfRound(expert, 6), tournaments / 2);
    EXPECT_LT(WinsOfRound(novice, 6), WinsOfRound(expert, 6));
    EXPECT_GE(novice.back().rank, 2);
    EXPECT_NEAR(expert.back().rank, 4, 1);
}

TEST(BalanceLong, NoWeaponDecidesADuel) {
    for (const std::string weapon :
         {"revolver", "shotgun", "crossbow", "silencer", "launcher", "sniper_rifle", "ko_gun", "flintlock"}) {
        SCOPED_TRACE(weapon);
        const Rounds rounds =
            Play({"--scene", "Duel", "--set", "DuelStateMachine.startingWeapon=weapons/cases/" + weapon},
                 "autoplay novice\nwait 700");
        ASSERT_GE(rounds.size(), 20);
        EXPECT_NEAR(Mean(rounds, &Round::won), 0.73f, 0.25f);
        EXPECT_NEAR(Mean(rounds, &Round::seconds), 7.5f, 4);
        EXPECT_LT(Mean(rounds, [](const Round& each) { return each.by == "time"; }), 0.15f);
        EXPECT_LT(Mean(rounds, [](const Round& each) { return each.by == "fall"; }), 0.4f);
    }
}

}  // namespace
}  // namespace Brennik
