#include "engine/core/files.h"

#include <gmock/gmock.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/log_file.h"
#include "engine/core/node.h"
#include "support/another_user.h"
#include "support/world_test.h"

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

/// What is put in a save's way in a folder that anyone may write in: another user's file at the record's own path, or
/// in the place of the temporary file once it is written, and a pipe there, which nothing will ever write to.
enum class InTheWay { AnotherUsersRecord, AnotherUsersTemporaryFile, Pipe };

/// The disk, but once a temporary file is written, what is in the way takes its place.
class SwappingDisk final : public Files::FileLayer {
public:
    explicit SwappingDisk(InTheWay way) : way(way) { Files::SetLayer(this); }
    ~SwappingDisk() override { Files::SetLayer(nullptr); }

    void Write(const Path& file, std::string_view bytes, unsigned mode) override {
        Files::Disk().Write(file, bytes, mode);
        if (way == InTheWay::AnotherUsersRecord) return;
        std::filesystem::remove(file);
        if (way == InTheWay::Pipe) {
            EXPECT_EQ(mkfifo(file.c_str(), 0600), 0);
        } else {
            std::ofstream(file) << "theirs";
            EXPECT_EQ(chown(file.c_str(), AnotherUser::Id, AnotherUser::Id), 0);
        }
    }
    void Flush(const Path& fileOrFolder) override { Files::Disk().Flush(fileOrFolder); }
    void Rename(const Path& from, const Path& to) override { Files::Disk().Rename(from, to); }
    void Remove(const Path& file) noexcept override { Files::Disk().Remove(file); }

private:
    InTheWay way;
};

/// Saves in a child process, which a save that waits for ever can't hold up: whether it saved, or none where it was
/// still waiting after far longer than any save takes.
std::optional<bool> SaveInAChild(const Path& record) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(60);
        try {
            Files::WriteRecord(record, "new");
            _exit(0);
        } catch (const std::system_error&) {
            _exit(1);
        }
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? std::optional(WEXITSTATUS(status) == 0) : std::nullopt;
}

TEST(Files, ASaveInAFolderThatAnyoneMayWriteNeitherTakesWhatIsInItsWayNorWaitsForIt) {
    if (!AnotherUser::CanGiveFilesAway()) GTEST_SKIP() << "only the administrator can make another user's files";
    for (const InTheWay way : {InTheWay::AnotherUsersRecord, InTheWay::AnotherUsersTemporaryFile, InTheWay::Pipe}) {
        SCOPED_TRACE(int(way));
        const TemporaryFolder data;
        chmod(data.GetPath().c_str(), 0777);
        Files::SetDataFolder(data.GetPath());
        ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
        const Path record = data.GetPath() / "record.json";
        // As the account file is saved, with no other check before.
        Files::WriteRecord(record, "old");
        if (way == InTheWay::AnotherUsersRecord) {
            std::filesystem::remove(record);
            std::ofstream(record) << "theirs";
            ASSERT_EQ(chown(record.c_str(), AnotherUser::Id, AnotherUser::Id), 0);
        }
        {
            const SwappingDisk disk(way);
            EXPECT_EQ(SaveInAChild(record), false);
        }
        EXPECT_EQ(Files::Read(record), way == InTheWay::AnotherUsersRecord ? "theirs" : "old");
        EXPECT_EQ(Files::IsAnotherUsers(record), way == InTheWay::AnotherUsersRecord);
    }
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

using SavedPreferences = WorldTest;

TEST_F(SavedPreferences, ThatCantBeSavedAreToldOfOnceWhileTheyCantBe) {
    if (!AnotherUser::CanGiveFilesAway()) GTEST_SKIP() << "only the administrator can make another user's files";
    const Path file = Files::DataFolder() / "preferences.json";
    Files::Write(file, R"({"language":"sv"})");
    ASSERT_EQ(chown(file.c_str(), AnotherUser::Id, AnotherUser::Id), 0);
    int told = 0;
    Log::Logged().Add(this,
                      [&](const LogEntry& entry) { told += entry.text.starts_with("The settings can't be saved"); });

    for (const std::string_view language : {"de", "fr", "it"}) Preferences::Set("language", std::string(language));
    Preferences::Remove("language");

    EXPECT_EQ(told, 1);
    EXPECT_EQ(Preferences::Get("language"), std::nullopt);
    EXPECT_EQ(Files::Read(file), R"({"language":"sv"})");
}

}  // namespace
}  // namespace Brennik::Engine
