#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <map>
#include <thread>

#include "support/world_test.h"

namespace Brennik {
namespace {

using DataFolderLock = WorldTest;

std::string TakenMessage(const Path& folder) {
    return fmt::format("Sponkler is already running with the data folder {}.", folder.string());
}

/// A child process that claims the data folder and, if it could, waits to be killed.
class ClaimInAChild {
public:
    ClaimInAChild() {
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        child = fork();
        if (child == 0) {
            close(pipe[0]);
            try {
                Files::ClaimDataFolder();
            } catch (const std::exception&) {
                _exit(1);
            }
            if (write(pipe[1], "+", 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(pipe[1]);
        char answer = 0;
        claimed = read(pipe[0], &answer, 1) == 1;
        close(pipe[0]);
    }
    ClaimInAChild(const ClaimInAChild&) = delete;
    ~ClaimInAChild() { Kill(); }

    void Kill() {
        if (child < 0) return;
        kill(child, SIGKILL);
        waitpid(std::exchange(child, -1), nullptr, 0);
    }

    bool claimed = false;

private:
    pid_t child = -1;
};

TEST_F(DataFolderLock, IsRefusedToASecondProcessUntilTheFirstDies) {
    ClaimInAChild first;
    ASSERT_TRUE(first.claimed);
    EXPECT_THAT([] { Files::ClaimDataFolder(); },
                testing::ThrowsMessage<std::runtime_error>(TakenMessage(Files::DataFolder())));
    // However the folder was given, the message names it plainly.
    const Path folder = Files::DataFolder();
    for (const Path& given : {folder / ".", folder / "", relative(folder)}) {
        Files::SetDataFolder(given);
        EXPECT_THAT([] { Files::ClaimDataFolder(); }, testing::ThrowsMessage<std::runtime_error>(TakenMessage(folder)))
            << given;
    }
    Files::SetDataFolder(folder);

    first.Kill();
    EXPECT_NO_THROW(Files::ClaimDataFolder());
    EXPECT_FALSE(ClaimInAChild().claimed);
}

/// Each file of a folder with a digest of its bytes and its time.
std::map<std::string, std::pair<size_t, int64_t>> Contents(const Path& folder) {
    std::map<std::string, std::pair<size_t, int64_t>> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        contents[entry.path().filename()] = {std::hash<std::string>()(Files::Read(entry.path()).value_or("?")),
                                             entry.last_write_time().time_since_epoch().count()};
    }
    return contents;
}

// As a second start from the desktop would: the game, or the playtest tool given the same folder.
TEST_F(DataFolderLock, ASecondStartOnAFolderInUseSaysSoAndTouchesNothing) {
    const TemporaryFolder data, scratch;
    const std::vector<std::string> options{"--offline", "--data-dir", data.GetPath()};
    // Its picture of the first screen shows that it has written what a start writes.
    const Path started = scratch.GetPath() / "started.png";
    StartedProgram first(
        "sponkler-playtest",
        {"--offline", "--data-dir", data.GetPath(), "--content", ProjectPath("tests/content"), "-"},
        fmt::format("until state ApplicationWelcomeState within 120\nshot {}\nwait 100000\n", started.string()));
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
         !Files::IsPresent(started) && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(Files::IsPresent(started));
    const auto before = Contents(data.GetPath());

    const ProgramRun game = RunProgram("sponkler", {"--data-dir", data.GetPath()});
    const ProgramRun playtest = RunPlaytest(options, "wait 5\n");
    EXPECT_EQ(game.exitCode, 1);
    EXPECT_THAT(game.err, testing::HasSubstr(TakenMessage(data.GetPath()) + "\n"));
    EXPECT_EQ(playtest.exitCode, 1);
    EXPECT_THAT(playtest.err, testing::HasSubstr(TakenMessage(data.GetPath()) + "\n"));
    EXPECT_EQ(Contents(data.GetPath()), before);

    first.Kill();
    const ProgramRun after = RunPlaytest(options, "wait 0\n");
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

}  // namespace
}  // namespace Brennik
