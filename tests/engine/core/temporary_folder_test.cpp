#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "support/another_user.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

using TemporaryFolders = WorldTest;

/// A child process that makes a temporary folder and waits to be killed. Gives its id and the folder's path.
std::pair<pid_t, Path> MakeFolderInAChild() {
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    if (child == 0) {
        const TemporaryFolder folder;
        const std::string path = folder.GetPath().string();
        if (write(pipe[1], path.data(), path.size()) != ssize_t(path.size())) _exit(1);
        close(pipe[1]);
        for (;;) pause();
    }
    close(pipe[1]);
    std::string path(4096, '\0');
    path.resize(std::max<ssize_t>(read(pipe[0], path.data(), path.size()), 0));
    close(pipe[0]);
    return {child, path};
}

std::vector<std::string> Names(const Path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

/// Runs a playtest with no data folder given, which it then makes in `temporary`.
ProgramRun PlaytestMakingItsFolderIn(const Path& temporary) {
    return StartedProgram("sponkler-playtest", {"--offline", "--content", ProjectPath("tests/content"), "-"},
                          "wait 0\n", {"TMPDIR=" + temporary.string()})
        .Wait();
}

TEST_F(TemporaryFolders, OneThatAKilledProgramLeftIsRemovedByTheNextStartAndNoOtherIs) {
    const TemporaryFolder system;
    const std::optional<std::string> usual =
        std::getenv("TMPDIR") ? std::optional(std::getenv("TMPDIR")) : std::nullopt;
    setenv("TMPDIR", system.GetPath().c_str(), 1);
    const auto [killed, killedFolder] = MakeFolderInAChild();
    const auto [running, runningFolder] = MakeFolderInAChild();
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    // As a version without locks left them: whether its maker still runs can't be told.
    std::filesystem::create_directory(system.GetPath() / "sponkler-0ld123");

    const bool leftBeforeTheStart = std::filesystem::exists(killedFolder);
    const int exitCode = RunPlaytest({"--offline"}, "wait 0\n").exitCode;
    const std::vector<std::string> left = Names(system.GetPath());
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    usual ? setenv("TMPDIR", usual->c_str(), 1) : unsetenv("TMPDIR");

    EXPECT_TRUE(leftBeforeTheStart);
    EXPECT_EQ(exitCode, 0);
    const std::string own = runningFolder.filename().string();
    EXPECT_THAT(left, testing::UnorderedElementsAre(own, own + ".lock", "sponkler-0ld123"));
}

// Without --data-dir the tool plays in a temporary folder of its own, which can't always be made.
TEST_F(TemporaryFolders, APlaytestWithNoneToMakeSaysWhereAndWhyAndEnds) {
    const TemporaryFolder scratch;
    Files::Write(scratch.GetPath() / "file", "");
    // Nobody may write in /proc, not even the superuser.
    for (const Path& temporary : {scratch.GetPath() / "missing", scratch.GetPath() / "file", Path("/proc")}) {
        const ProgramRun run = PlaytestMakingItsFolderIn(temporary);
        EXPECT_EQ(run.exitCode, 1) << temporary;
        EXPECT_THAT(run.err,
                    testing::StartsWith(fmt::format("No temporary folder can be made in {} (", temporary.string())));
    }
}

TEST_F(TemporaryFolders, OneWithFoldersThatCantBeListedIsRemovedAndOneThatCantBeRemovedKeepsItsLock) {
    const TemporaryFolder system;
    // As the system's own is, for the other user to make and remove what is theirs in it.
    chmod(system.GetPath().c_str(), 01777);
    const struct InIt {
        std::optional<std::string> usual = std::getenv("TMPDIR") ? std::optional(std::getenv("TMPDIR")) : std::nullopt;
        explicit InIt(const Path& temporary) { setenv("TMPDIR", temporary.c_str(), 1); }
        ~InIt() { usual ? setenv("TMPDIR", usual->c_str(), 1) : unsetenv("TMPDIR"); }
    } inIt(system.GetPath());
    for (const bool canBeRemoved : {true, false}) {
        SCOPED_TRACE(canBeRemoved);
        // Only the administrator can put in it what its owner can't remove.
        if (!canBeRemoved && !AnotherUser::CanGiveFilesAway()) continue;
        Files::SetDataFolder(system.GetPath());
        std::optional<TemporaryFolder> folder;
        {
            // Whom the folders' modes hold back, as they don't the administrator: the folder and its lock are theirs.
            const AnotherUser owner;
            folder.emplace();
        }
        const Path path = folder->GetPath(), lock = path.string() + ".lock";
        if (!canBeRemoved) Files::Write(path / "kept/administrator's", "");
        {
            const AnotherUser owner;
            Files::Write(path / "deeper/deepest/file", "");
            chmod((path / "deeper/deepest").c_str(), 0);
            chmod((path / "deeper").c_str(), 0300);
            chmod(path.c_str(), 0300);
            folder.reset();
        }
        EXPECT_EQ(Files::IsPresent(path), !canBeRemoved);
        EXPECT_EQ(Files::IsPresent(lock), !canBeRemoved);
        if (canBeRemoved) continue;
        // Let go of, for a later sweep to take.
        const int held = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
        close(held);
    }
}

TEST_F(TemporaryFolders, AnotherUsersFolderIsLeftWhoeverOwnsTheLockBesideIt) {
    // Only a user who may give files away can make one, as the system's administrator does.
    const uid_t other = geteuid() == 65534 ? 65533 : 65534;
    for (const bool isLockTheirs : {false, true}) {
        SCOPED_TRACE(isLockTheirs ? "their lock" : "the running user's lock");
        const TemporaryFolder system;
        const Path theirs = system.GetPath() / "sponkler-th31rs";
        std::filesystem::create_directory(theirs);
        Files::Write(theirs / "their.txt", "theirs");
        if (chown(theirs.c_str(), other, other) != 0) GTEST_SKIP() << "files can't be given to another user here";
        chmod(theirs.c_str(), 0777);
        const Path lock = theirs.string() + ".lock";
        Files::Write(lock, "");  // held by nobody
        if (isLockTheirs) ASSERT_EQ(chown(lock.c_str(), other, other), 0);

        EXPECT_EQ(PlaytestMakingItsFolderIn(system.GetPath()).exitCode, 0);
        EXPECT_THAT(Names(system.GetPath()), testing::UnorderedElementsAre("sponkler-th31rs", "sponkler-th31rs.lock"));
        EXPECT_EQ(Files::Read(theirs / "their.txt"), "theirs");
    }
}

}  // namespace
}  // namespace Brennik
