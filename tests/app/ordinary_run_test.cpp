#include <gmock/gmock.h>

#include "engine/core/log_file.h"
#include "engine/core/strings.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

/// The game itself, started from a terminal in a window off screen, and closed once it has logged the end of its start.
class GameRun : public testing::Test {
protected:
    /// The log that the game keeps with this state folder.
    static std::string LogIn(const Path& stateHome) {
        return Files::Read(Log::FileOf(stateHome / "sponkler")).value_or("");
    }
    static bool HasStarted(std::string_view log) { return log.find("Resolved remote services") != std::string::npos; }

    ProgramRun Run(std::vector<std::string> options, const Path& stateHome) const {
        options.insert(options.end(), {"--data-dir", (folder.GetPath() / "data").string()});
        return RunProgramUntil(
            "sponkler", options, {"SDL_VIDEODRIVER=offscreen", "XDG_STATE_HOME=" + stateHome.string()},
            [&](const ProgramRun& run) { return HasStarted(LogIn(stateHome) + run.err); }, 120);
    }

    const TemporaryFolder folder;
};

TEST_F(GameRun, AnOrdinaryRunKeepsItsLogInAFileAndShowsThePlayerOnlyTheirLines) {
    const ProgramRun run = Run({}, folder.GetPath() / "state");
    const std::string log = LogIn(folder.GetPath() / "state");
    ASSERT_TRUE(HasStarted(log)) << run.err;
    // With no server the game plays offline, as it should: that is no error.
    EXPECT_THAT(Split(log, '\n'), testing::Contains("Cloud unavailable: status=NotConfigured"));
    const std::string forPlayer = "No sound card was found, so the game plays silently.";
    for (const std::string& line : Split(log, '\n')) {
        if (line.empty() || line == forPlayer) continue;
        EXPECT_THAT(run.err, testing::Not(testing::HasSubstr(line)));
        EXPECT_THAT(run.out, testing::Not(testing::HasSubstr(line)));
    }
    // Nor what the libraries say of the same trouble at length.
    for (const std::string& line : Split(run.err, '\n')) {
        if (!line.empty()) EXPECT_EQ(line, forPlayer);
    }
}

TEST_F(GameRun, ADevelopmentRunAndOneWithNowhereToKeepTheLogShowItAll) {
    const ProgramRun development = Run({"--dev"}, folder.GetPath() / "state");
    EXPECT_TRUE(HasStarted(development.err)) << development.err;
    EXPECT_TRUE(HasStarted(LogIn(folder.GetPath() / "state")));

    Files::Write(folder.GetPath() / "file", "");
    const ProgramRun nowhere = Run({}, folder.GetPath() / "file");
    EXPECT_TRUE(HasStarted(nowhere.err)) << nowhere.err;
    EXPECT_THAT(nowhere.err,
                testing::HasSubstr("The log can't be kept in " + (folder.GetPath() / "file/sponkler").string()));
}

// A relative folder in a variable of the desktop's rules is invalid, so the home's is used as for one not set.
TEST_F(GameRun, ItsHelpNamesTheDataFolderAndTheLogThatTheDesktopsRulesGive) {
    const struct {
        std::string dataHome, stateHome;
        std::string dataFolder, log;
    } cases[] = {
        {"/data", "/state", "/data/sponkler", "/state/sponkler/sponkler.log"},
        {"rel/data", "./state", "/home/ana/.local/share/sponkler", "/home/ana/.local/state/sponkler/sponkler.log"},
        {"", "", "/home/ana/.local/share/sponkler", "/home/ana/.local/state/sponkler/sponkler.log"},
    };
    for (const auto& each : cases) {
        const ProgramRun help = RunProgramUntil(
            "sponkler", {"--help"},
            {"HOME=/home/ana", "XDG_DATA_HOME=" + each.dataHome, "XDG_STATE_HOME=" + each.stateHome},
            [](const ProgramRun&) { return false; }, 10);
        EXPECT_EQ(help.exitCode, 0) << help.err;
        EXPECT_THAT(help.out, testing::HasSubstr(each.dataFolder)) << each.dataHome;
        EXPECT_THAT(help.out, testing::HasSubstr(each.log)) << each.stateHome;
    }
}

}  // namespace
}  // namespace Brennik
