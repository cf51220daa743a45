/*
 * Drives the game through scripts and judges it by what it prints, what it saves and how many
 * objects it still holds. The fixture's runs share a data folder, so a later run starts from the
 * saves of the earlier one. The replay test gives each run a fresh folder instead, so that only
 * the seed and the picture taking differ. Commands such as dump and stats print the lines that
 * come back as nodes to compare.
 */
#include <map>

#include "engine/core/node.h"
#include "engine/core/strings.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

/// Runs of the whole game, one after another, on one data folder.
class WholeGame : public testing::Test {
protected:
    /// Gives the script's answers.
    std::vector<Node> Play(std::string_view script, std::string clock = "2026-01-15T10:00:00") {
        // The start time is fixed, so a run doesn't depend on the day it is made; a test can pass
        // a later one to let time go by between runs.
        const ProgramRun run = RunPlaytest({"--data-dir", folder.GetPath(), "--clock", clock}, script);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<Node> answers;
        // Each line is parsed alone, so an answer has to fit on one line.
        for (const std::string& line : Split(run.out, '\n')) {
            if (!line.empty()) answers.push_back(ParseYaml(line, "answer"));
        }
        return answers;
    }

    TemporaryFolder folder;
};

using WholeGame_Slow = WholeGame;

// Takes a new player from the welcome through the tutorial and a first tournament. Refusing on the
// way has to bring Agree in the place of Refuse, and the Armory button may appear only after the
// tournament. Tests append their own commands to this text, so it has to end with a line break.
constexpr std::string_view FirstTournament = R"(
    until state ApplicationWelcomeState
    until button "Privacy"
    tap "Privacy"
    until button "Refuse"
    expect not button "Agree"
    tap "Refuse"
    until button "Agree"
    key Escape
    until button "Play"
    tap "Play"
    until state ApplicationTutorialState
    autoplay expert
    until state ApplicationMainMenuState within 600
    until text "Win more stars here"
    expect not button "Armory"
    play Tournament
    until state ApplicationMainMenuState within 900
    campaign 1
    expect button "Armory"
)";

TEST_F(WholeGame, AFirstEveningIsKeptForTheNextStart) {
    const std::vector<Node> before = Play(std::string(FirstTournament) + "wait 2\ndump");
    const std::vector<Node> after = Play(R"(
        until button "Starbar"
        tap "Starbar"
        campaign 1
        wait 2
        dump
    )");
    // Each run dumps once, which makes two answers in all.
    ASSERT_EQ(before.size() + after.size(), 2);
    // The level, its stars, the next reward and the coins.
    EXPECT_EQ(ToJsonText(before[0]["texts"]), ToJsonText(after[0]["texts"]));
}

TEST_F(WholeGame_Slow, TheHourglassLeadsToTheNextLevelForGood) {
    // The second run starts 24 hours later on the same folder and never asks for a level, so it
    // can only know of Level 02 from the save.
    Play("campaign 2\nexpect log \"deadlineTime\"\nexpect text \"Level 02\"");
    Play("until button \"Starbar\"\ntap \"Starbar\"\nuntil text \"Level 02\"", "2026-01-16T10:00:00");
}

TEST(Replay_Slow, ASeedAndAScriptLeaveTheSameSavesWhetherOrNotAnybodyLooks) {
    const auto savesAfter = [](const std::string& seed, bool withPictures) {
        const TemporaryFolder data, pictures;
        std::string script;
        for (const char* step : {"autoplay expert\nwait 20", "campaign 1\nplay Tournament\nwait 20", "wait 5",
                                 "campaign 1\nplay SkillShot\nwait 15", "autoplay off\nmonkey 60", "campaign 1"}) {
            // Each picture overwrites the one before it: what matters is that taking it changes
            // nothing in the game.
            script += fmt::format("{}\n", step);
            if (withPictures) script += fmt::format("shot {}/shot.png\n", pictures.GetPath().string());
        }
        const ProgramRun run = RunPlaytest({"--data-dir", data.GetPath(), "--seed", seed}, script);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // A directory is listed in no fixed order, so the saves are keyed by file name before they
        // are compared. An unreadable file throws at value() rather than passing for an empty
        // save.
        std::map<std::string, std::string> saves;
        for (const auto& file : std::filesystem::directory_iterator(data.GetPath())) {
            saves[file.path().filename()] = Files::Read(file).value();
        }
        return saves;
    };
    const auto unseen = savesAfter("1", false);
    EXPECT_EQ(savesAfter("1", true), unseen);
    // Another seed has to change something, or the equality above would prove nothing.
    EXPECT_NE(savesAfter("2", false), unseen);
}

TEST_F(WholeGame_Slow, TwentyTournamentsLeaveNoObjectsBehind) {
    constexpr std::string_view Won = R"(
        autoplay expert
        play Tournament
        until state DuelDuellingState within 120
        key Escape
        until state ApplicationMainMenuState within 900
    )";
    // Giving up has to happen before the duel begins, so autoplay is off while the button is
    // looked for.
    constexpr std::string_view GivenUp = R"(
        autoplay expert
        play Tournament
        until state DuelPreDuellingState within 120
        autoplay off
        key Escape
        until button "GiveUp"
        tap "GiveUp"
        autoplay expert
        until state ApplicationMainMenuState within 120
    )";
    constexpr std::string_view Retried = R"(
        autoplay expert
        play Tournament
        until state DuelDuellingState within 120
        autoplay off  # whoever doesn't shoot loses, and a defeat is what offers a retry
        until not state DuelDuellingState
        autoplay expert
        until button "Retry"
        autoplay off
        tap "Retry"
        until state ApplicationPreTournamentState
        autoplay expert
        until state ApplicationMainMenuState within 900
    )";
    // A round plays the three scripts once each and then counts the objects, always after the same
    // campaign 1 and wait, so that two counts differ only by what was left behind. The five rounds
    // between the counts here make 5 x 3 = 15 scripts.
    const auto rounds = [&](int count) {
        std::string script;
        for (int i = 0; i < count; ++i) script += fmt::format("{}{}{}", Won, GivenUp, Retried);
        return script + "campaign 1\nwait 5\nstats\n";
    };
    // The first rounds fill the pools and collect the level's stars.
    const std::vector<Node> stats = Play(std::string(FirstTournament) + rounds(2) + rounds(5));
    ASSERT_EQ(stats.size(), 2);
    EXPECT_EQ(ToJsonText(stats[0]["objects"]), ToJsonText(stats[1]["objects"]));
}

}  // namespace
}  // namespace Brennik
