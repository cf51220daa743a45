#include "engine/core/files.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log_file.h"
#include "engine/core/node.h"
#include "support/another_user.h"

namespace Brennik::Engine {
namespace {

TEST(Files, ABoundedReadRefusesAFileThatYieldsMoreThanTheBoundWhateverItsSizeSaid) {
    // The kernel gives the size of such a file as 0, and makes its text as it is read.
    const std::string status = Files::ReadBounded("/proc/self/status", 1 << 20);
    EXPECT_THAT(status, testing::StartsWith("Name:"));
    EXPECT_GT(status.size(), 100);
    try {
        ADD_FAILURE() << "gave " << Files::ReadBounded("/proc/self/status", 100).size() << " bytes";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("/proc/self/status: larger than 100 bytes"));
    }
}

TEST(Files, OnlyTheRunningUsersLeftoversAreRemoved) {
    if (!AnotherUser::CanGiveFilesAway()) GTEST_SKIP() << "only the administrator can make another user's files";
    const TemporaryFolder folder;
    const Path record = folder.GetPath() / "record.json";
    const Path own = folder.GetPath() / "record.json.12.tmp", anotherUsers = folder.GetPath() / "record.json.34.tmp";
    for (const Path& leftover : {own, anotherUsers}) Files::Write(leftover, "");
    ASSERT_EQ(chown(anotherUsers.c_str(), AnotherUser::Id, AnotherUser::Id), 0);
    Files::RemoveLeftovers(record);
    EXPECT_FALSE(Files::IsPresent(own));
    EXPECT_TRUE(Files::IsPresent(anotherUsers));
}

TEST(Files, AnotherUsersFilesAtTheTemporaryNamesAreNeitherWrittenNorPutInASavesPlace) {
    if (!AnotherUser::CanGiveFilesAway()) GTEST_SKIP() << "only the administrator can make another user's files";
    const TemporaryFolder data, outside;
    // As a player may leave it, for anyone to write in.
    chmod(data.GetPath().c_str(), 0777);
    Files::SetDataFolder(data.GetPath());
    ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
    const Path record = data.GetPath() / "record.json", settings = data.GetPath() / "settings.json";
    const Path target = outside.GetPath() / "theirs.json";
    Files::Write(target, "theirs");
    // Under the name that a write of this thread's takes first: an empty file that anyone may write, and a link.
    const Path planted = fmt::format("{}.{}.tmp", record.string(), gettid());
    const Path link = fmt::format("{}.{}.tmp", settings.string(), gettid());
    Files::Write(planted, "");
    chmod(planted.c_str(), 0666);
    std::filesystem::create_symlink(target, link);
    for (const Path& theirs : {planted, link, target}) {
        ASSERT_EQ(lchown(theirs.c_str(), AnotherUser::Id, AnotherUser::Id), 0);
    }

    for (int save = 1; save <= 2; ++save) {
        Files::WriteRecord(record, fmt::format("record {}", save));
        Files::WriteSafely(settings, fmt::format("settings {}", save), Files::Access::OwnerOnly);
    }

    for (const Path& file : {record, settings}) {
        struct stat status{};
        ASSERT_EQ(lstat(file.c_str(), &status), 0) << file;
        EXPECT_TRUE(S_ISREG(status.st_mode)) << file;
        EXPECT_EQ(status.st_uid, geteuid()) << file;
        EXPECT_EQ(status.st_mode & 07777, 0600) << file;
    }
    EXPECT_EQ(Files::Read(record), "record 2");
    EXPECT_EQ(Files::Read(settings), "settings 2");
    EXPECT_EQ(Files::Read(planted), "");
    EXPECT_TRUE(Files::IsAnotherUsers(planted));
    EXPECT_EQ(std::filesystem::read_symlink(link), target);
    EXPECT_EQ(Files::Read(target), "theirs");
}

unsigned ModeOf(const Path& path) {
    struct stat status{};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(Files, TheFoldersThatTheGameMakesAndItsFilesAreTheUsersAloneWhateverTheUmask) {
    const TemporaryFolder home;
    chmod(home.GetPath().c_str(), 0755);
    const mode_t umasked = umask(0);
    const Path share = home.GetPath() / ".local/share", data = share / "sponkler";
    const Path state = home.GetPath() / ".local/state/sponkler";
    Files::SetDataFolder(data);
    EXPECT_EQ(Files::ClaimDataFolder(), std::nullopt);
    Files::WriteRecord(data / "record.json", "{}");
    // Where no game claimed the folder.
    const Path unclaimed = home.GetPath() / "unclaimed/deeper";
    Files::WriteRecord(unclaimed / "record.json", "{}");
    for (int run = 0; run < 2; ++run) Log::KeepIn(state);
    Log::StopKeeping();
    umask(umasked);

    for (const Path& folder :
         {home.GetPath() / ".local", share, data, state.parent_path(), state, unclaimed, unclaimed.parent_path()}) {
        EXPECT_EQ(ModeOf(folder), 0700) << folder;
    }
    for (const Path& file : {data / "record.json", data / "sponkler.lock", unclaimed / "record.json",
                             Log::FileOf(state), Log::FileOf(state, 1)}) {
        EXPECT_EQ(ModeOf(file), 0600) << file;
    }
    // What was there stays as it was.
    EXPECT_EQ(ModeOf(home.GetPath()), 0755);
}

}  // namespace
}  // namespace Brennik::Engine
