#include <filesystem>

#include "common/sponkler.h"
#include "engine/core/node.h"
#include "engine/core/strings.h"
#include "support/world_test.h"

// The scripted players are deterministic for a seed, so these tests never flicker; but any change to the physics, the
// bots or the scripted players reshuffles the fights. Each bound leaves room for that reshuffling, as measured over
// many more seeds than the tests play. docs/content/bots.md has the figures.

namespace Brennik {
namespace {

struct Round {
    int round = 0;
    int rank = 0;
    bool won = false;
    std::string by;
    float seconds = 0;
    float opponentAimSpeed = 0;
    std::string character;
    std::string opponent;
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
                          .opponentAimSpeed = answer["opponent_aim_speed"].AsFloat(),
                          .character = answer["character"].AsText(),
                          .opponent = answer["opponent"].AsText()});
    }
    return rounds;
}

std::string Tournaments(std::string_view skill, int count) {
    return fmt::format("autoplay {}\nuntil state ApplicationMainMenuState within 900\ntournaments {}", skill, count);
}

/// From an empty data folder.
Rounds PlayTournaments(std::string_view skill, int count, int seed) {
    return Play({"--seed", std::to_string(seed)}, Tournaments(skill, count));
}

int WinsOfRound(const Rounds& rounds, int number) {
    return int(std::ranges::count_if(rounds, [&](const Round& each) { return each.round == number && each.won; }));
}

int TournamentsIn(const Rounds& rounds) { return int(std::ranges::count(rounds, 1, &Round::round)); }

template <class Measure>
float Mean(const Rounds& rounds, Measure measure) {
    float sum = 0;
    for (const Round& each : rounds) sum += float(std::invoke(measure, each));
    return sum / float(rounds.size());
}

// Over 200 seeds the novice got past round 2 every time, and won the whole tournament in 103. Even at a true rate of
// 98 %, 3 losses in 20 seeds would come once in 140 reshuffles.
TEST(Balance_Slow, TheNoviceGetsPastTwoRoundsOfTheFirstTournamentNineTimesInTenAndSometimesWinsIt) {
    constexpr int seeds = 20;
    int pastTwo = 0;
    int champions = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        const Rounds rounds = PlayTournaments("novice", 1, seed);
        pastTwo += WinsOfRound(rounds, 2);
        champions += WinsOfRound(rounds, 6);
    }
    EXPECT_GE(pastTwo, seeds * 9 / 10);
    EXPECT_GE(champions, 2);
    EXPECT_LE(champions, seeds * 3 / 4);
}

TEST(Balance_Slow, MatchedOpponentsFollowThePlayersSkill) {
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

/// Moves the saved career to that rank, with its figures as they are.
void SetRank(const Path& dataFolder, int rank) {
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("MatchmakingStorage-") || name.ends_with("_backup.json")) continue;
        Node storage = ParseJson(*Files::Read(entry.path())).value();
        storage.Find("rankProgress")->Set("rank", rank);
        Files::Write(entry.path(), ToJsonText(storage));
        return;
    }
    FAIL() << "no matchmaking record in " << dataFolder;
}

// Below Rank6 the expert wins every tournament, so it wins most of them: the test above holds it to that. From Rank9 it
// won 10 to 13 of 16 over 8 seeds, 72 %, and in 8 whole careers 59 % of those at ranks 8 to 10. At 72 % it would win
// all of 20 once in 700 reshuffles, and fewer than a third almost never.
TEST(Balance_Slow, TheExpertLosesSomeTournamentsAtTheTopRanks) {
    constexpr int topRank = 9;
    constexpr int tournaments = 20;
    const TemporaryFolder data;
    const std::vector<std::string> options{"--seed", "1", "--data-dir", data.GetPath().string()};
    Play(options, Tournaments("expert", 1));
    SetRank(data.GetPath(), topRank);

    const Rounds rounds = Play(options, Tournaments("expert", tournaments));
    ASSERT_EQ(TournamentsIn(rounds), tournaments);
    EXPECT_GE(std::ranges::min(rounds, {}, &Round::rank).rank, topRank);
    EXPECT_GE(WinsOfRound(rounds, 6), tournaments / 3);
    EXPECT_LT(WinsOfRound(rounds, 6), tournaments);
}

/// The novice against the practice bots, with one weapon, and its character against another.
struct Duel {
    std::string weapon;
    std::string character;  // the scene's own unless given
    std::string opponent;   // drawn by the seed unless given
};

std::string NameOf(const Duel& duel) {
    return duel.character.empty() ? duel.weapon : duel.character + "_" + duel.opponent;
}

void PrintTo(const Duel& duel, std::ostream* out) { *out << NameOf(duel); }

std::vector<Duel> Duels() {
    std::vector<Duel> duels;
    for (const std::string weapon :
         {"revolver", "shotgun", "crossbow", "silencer", "launcher", "sniper_rifle", "ko_gun", "flintlock"}) {
        duels.push_back({.weapon = weapon});
    }
    // Each character once on either side.
    const std::vector<Tolvik::Sponkler>& characters = Tolvik::Sponklers::All();
    for (size_t i = 0; i < characters.size(); ++i) {
        duels.push_back({.weapon = "revolver",
                         .character = Engine::NameOf(characters[i]),
                         .opponent = Engine::NameOf(characters[(i + 1) % characters.size()])});
    }
    return duels;
}

/// The player's spawner asks the library for `Default`, and the opponent's for anyone at random.
std::string LibraryFor(const Duel& duel) {
    const Node library = ParseYaml(*Files::Read(ProjectPath("content/characters/library.yaml")), "library");
    const Node& entries = library["entries"];
    std::vector<std::string> pairs;
    for (const std::string& key : entries.Keys()) {
        const std::string& who = key == "Default" ? duel.character : duel.opponent;
        pairs.push_back(fmt::format("{}: {}", key, entries[who].AsText()));
    }
    return fmt::format("CharacterLibraryAsset.entries={{{}}}", Join(pairs, ", "));
}

class NoOneDecidesADuel : public testing::TestWithParam<Duel> {};

// The novice wins 74 % of its rounds against these bots over all weapons, from 66 % with the shotgun to 81 % with the
// silencer, and from 75 % to 80 % whatever the characters; seeds move a run of 40 rounds by about 3 points. A weapon or
// character that alone made the novice win nine in ten, or lose two in five, is out of the band.
TEST_P(NoOneDecidesADuel, TheNoviceWinsAboutThreeInFour) {
    const Duel& duel = GetParam();
    std::vector<std::string> options{"--scene", "Duel", "--set",
                                     "DuelStateMachine.startingWeapon=weapons/cases/" + duel.weapon};
    if (!duel.character.empty()) options.insert(options.end(), {"--set", LibraryFor(duel)});
    const Rounds rounds = Play(options, "autoplay novice\nwait 700");

    ASSERT_GE(rounds.size(), 30);
    if (!duel.character.empty()) {
        EXPECT_EQ(size_t(std::ranges::count(rounds, duel.character, &Round::character)), rounds.size());
        EXPECT_EQ(size_t(std::ranges::count(rounds, duel.opponent, &Round::opponent)), rounds.size());
    }
    EXPECT_NEAR(Mean(rounds, &Round::won), 0.74f, 0.16f);
    EXPECT_NEAR(Mean(rounds, &Round::seconds), 7, 3);
    EXPECT_LT(Mean(rounds, [](const Round& each) { return each.by == "time"; }), 0.1f);
    EXPECT_LT(Mean(rounds, [](const Round& each) { return each.by == "fall"; }), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Slow, NoOneDecidesADuel, testing::ValuesIn(Duels()),
                         [](const testing::TestParamInfo<Duel>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace Brennik
