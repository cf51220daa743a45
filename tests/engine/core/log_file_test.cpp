/*
 * Checks what the log leaves on disk and on the terminal: how many runs are kept, who may read a
 * file, which folder is refused and where the default one lies. The fixture's cases point the log
 * at a fresh temporary folder with KeepIn, log some lines and read them back through FileOf, where
 * age 0 is the newest run. The log's file and echo are process-wide, so the fixture resets both;
 * tests that change the umask, stderr or the environment put those back themselves.
 */
#include "engine/core/log_file.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

/// Each test leaves the log as the tests keep it: on no file and with no echo.
class LogFile : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the log has let go of its file while the
    // folder still exists.
    ~LogFile() override {
        Log::StopKeeping();
        Log::SetEcho(LogEcho::Nothing);
    }

    const TemporaryFolder folder;
};

TEST_F(LogFile, KeepsTheLastRunsAndDropsTheOldest) {
    // Each KeepIn starts a new run. Were KeptRuns 5, runs 1 to 7 would be made: age 0 then reads
    // "Run 7", age 4 "Run 3", and runs 1 and 2 are gone.
    for (int run = 1; run <= Log::KeptRuns + 2; ++run) {
        Log::KeepIn(folder.GetPath() / "state");
        Log::Info("Run {}", run);
    }
    for (int age = 0; age < Log::KeptRuns; ++age) {
        EXPECT_EQ(Files::Read(Log::FileOf(folder.GetPath() / "state", age)),
                  fmt::format("Run {}\n", Log::KeptRuns + 2 - age));
    }
    EXPECT_FALSE(Files::IsPresent(Log::FileOf(folder.GetPath() / "state", Log::KeptRuns)));
}

// What the game logs is no one else's business on a shared machine, whatever the user's mask lets through.
TEST_F(LogFile, IsTheUsersAloneToRead) {
    // With no mask, the 0600 can come only from the log itself. Under a mask of 077 even a file
    // asked for as 0666 would pass.
    const mode_t usual = umask(0);
    Log::KeepIn(folder.GetPath());
    umask(usual);
    struct stat status{};
    ASSERT_EQ(stat(Log::FileOf(folder.GetPath()).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);
}

TEST_F(LogFile, AFolderThatCantBeMadeIsRefused) {
    Files::Write(folder.GetPath() / "file", "");
    // A plain file stands where the parent folder would have to be.
    EXPECT_THROW(Log::KeepIn(folder.GetPath() / "file/sponkler"), std::system_error);
}

// The terminal of an ordinary run has the player's lines alone, and the file all of them and what libraries say.
TEST_F(LogFile, TheEchoForThePlayerHasOnlyTheirLines) {
    Log::KeepIn(folder.GetPath());
    Log::SetEcho(LogEcho::ForPlayer);
    const Path terminal = folder.GetPath() / "terminal";
    std::fflush(stderr);
    // A second descriptor keeps the real stderr, for the later dup2 to put back.
    const int original = dup(STDERR_FILENO);
    std::FILE* capture = std::fopen(terminal.c_str(), "w");
    dup2(fileno(capture), STDERR_FILENO);
    Log::Info("Resolved remote services");
    Log::Error("Could not find any entry modes in arena");
    Log::ForPlayer(LogType::Log, "No sound card was found, so the game plays silently.");
    {
        // While this lives, what is written straight to stderr goes to the log's file instead. Its
        // scope must end before the next line for the player, which the terminal has to show.
        const Log::QuietTerminal quiet;
        std::fputs("A library's lines of why there is no sound\n", stderr);
    }
    Log::ForPlayer(LogType::Error, "Progress can't be saved.");
    std::fflush(stderr);
    dup2(original, STDERR_FILENO);
    close(original);
    std::fclose(capture);

    EXPECT_EQ(Files::Read(terminal),
              "No sound card was found, so the game plays silently.\nError: Progress can't be saved.\n");
    EXPECT_EQ(Files::Read(Log::FileOf(folder.GetPath())),
              "Resolved remote services\nError: Could not find any entry modes in arena\n"
              "No sound card was found, so the game plays silently.\nA library's lines of why there is no sound\n"
              "Error: Progress can't be saved.\n");
}

TEST(LogFolder, FollowsTheStateHomeOrElseTheHome) {
    // An empty, unset or relative state home falls back to the home.
    const struct {
        const char* stateHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/state", "/home/ana", "/state/sponkler"},
        {"", "/home/ana", "/home/ana/.local/state/sponkler"},
        {nullptr, "/home/ana", "/home/ana/.local/state/sponkler"},
        {"rel/state", "/home/ana", "/home/ana/.local/state/sponkler"},
    };
    // Copied before the loop, as setenv may invalidate what getenv returned; the optional tells
    // unset from empty.
    const std::optional<std::string> stateHome =
        std::getenv("XDG_STATE_HOME") ? std::optional<std::string>(std::getenv("XDG_STATE_HOME")) : std::nullopt;
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const auto& each : cases) {
        each.stateHome ? setenv("XDG_STATE_HOME", each.stateHome, 1) : unsetenv("XDG_STATE_HOME");
        setenv("HOME", each.home, 1);
        EXPECT_EQ(Log::DefaultFolder(), each.folder) << (each.stateHome ? each.stateHome : "unset");
    }
    stateHome ? setenv("XDG_STATE_HOME", stateHome->c_str(), 1) : unsetenv("XDG_STATE_HOME");
    setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace Brennik
