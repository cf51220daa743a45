#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <thread>

#include "support/another_user.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

using DataFolderLock = WorldTest;

std::vector<std::string> Names(const Path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

std::string TakenMessage(const Path& folder) {
    return fmt::format("Sponkler is already running with the data folder {}.", folder.string());
}

/// A child process that claims the data folder and, if a game would go on from there, waits to be killed. It may first
/// start a program that outlives it, as a game does that opens a web page.
class ClaimInAChild {
public:
    explicit ClaimInAChild(bool startsAProgram = false) {
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        child = fork();
        if (child == 0) {
            close(pipe[0]);
            char answer = '+';
            try {
                // Locked, or used without a lock, as a game goes on to do with a warning.
                if (Files::ClaimDataFolder()) answer = '?';
            } catch (const std::exception&) {
                _exit(1);
            }
            pid_t started = -1;
            if (startsAProgram) {
                // Until the program runs, the copy of this process that becomes it still holds all that this holds.
                int exec[2];
                if (pipe2(exec, O_CLOEXEC) != 0) _exit(1);
                if ((started = fork()) == 0) {
                    execlp("sleep", "sleep", "600", nullptr);
                    _exit(127);
                }
                close(exec[1]);
                char none = 0;
                while (read(exec[0], &none, 1) < 0 && errno == EINTR) {
                }
                close(exec[0]);
            }
            if (write(pipe[1], &answer, 1) != 1 || write(pipe[1], &started, sizeof started) != sizeof started) _exit(1);
            for (;;) pause();
        }
        close(pipe[1]);
        char answer = 0;
        runs = read(pipe[0], &answer, 1) == 1 && read(pipe[0], &program, sizeof program) == sizeof program;
        claimed = runs && answer == '+';
        close(pipe[0]);
    }
    ClaimInAChild(const ClaimInAChild&) = delete;
    ~ClaimInAChild() {
        Kill();
        if (program > 0) kill(program, SIGKILL);
    }

    void Kill() {
        if (child < 0) return;
        kill(child, SIGKILL);
        waitpid(std::exchange(child, -1), nullptr, 0);
    }
    /// Whether the program that it started still runs.
    bool ProgramRuns() const { return program > 0 && kill(program, 0) == 0; }

    /// With the lock.
    bool claimed = false;
    /// With or without it.
    bool runs = false;

private:
    pid_t child = -1;
    pid_t program = -1;
};

TEST_F(DataFolderLock, IsRefusedToASecondProcessUntilTheFirstDies) {
    ClaimInAChild first;
    ASSERT_TRUE(first.claimed);
    EXPECT_THAT([] { (void)Files::ClaimDataFolder(); },
                testing::ThrowsMessage<std::runtime_error>(TakenMessage(Files::DataFolder())));
    // However the folder was given, the message names it plainly.
    const Path folder = Files::DataFolder();
    for (const Path& given : {folder / ".", folder / "", relative(folder)}) {
        Files::SetDataFolder(given);
        EXPECT_THAT([] { (void)Files::ClaimDataFolder(); },
                    testing::ThrowsMessage<std::runtime_error>(TakenMessage(folder)))
            << given;
    }
    Files::SetDataFolder(folder);

    first.Kill();
    EXPECT_EQ(Files::ClaimDataFolder(), std::nullopt);
    EXPECT_FALSE(ClaimInAChild().claimed);
}

/// Lets the folder's owner list it again at the end, however a case ends, or it couldn't be emptied.
struct Listable {
    const Path& folder;
    ~Listable() { chmod(folder.c_str(), 0700); }
};

// What a careless user, a tool or an earlier run as the administrator may leave where an earlier version kept its lock.
enum class Tamper { LockFileRemoved, Link, Pipe, Folder, AnotherUsersFile, HardLinkedCopy, FolderThatCantBeListed };

TEST_F(DataFolderLock, HoldsWhateverIsDoneToTheFolderAndACopyOfItIsAFolderOfItsOwn) {
    const TemporaryFolder outside;
    const Path target = outside.GetPath() / "target";
    for (const Tamper tamper : {Tamper::LockFileRemoved, Tamper::Link, Tamper::Pipe, Tamper::Folder,
                                Tamper::AnotherUsersFile, Tamper::HardLinkedCopy, Tamper::FolderThatCantBeListed}) {
        SCOPED_TRACE(int(tamper));
        const bool isAnotherUsers = tamper == Tamper::AnotherUsersFile;
        if (isAnotherUsers && !AnotherUser::CanGiveFilesAway()) continue;
        const TemporaryFolder data, copy;
        const Listable listable{data.GetPath()};
        Files::SetDataFolder(data.GetPath());
        const Path lock = data.GetPath() / "sponkler.lock";
        if (tamper != Tamper::FolderThatCantBeListed) Files::Write(lock, "");
        // The administrator's, with a umask of 077, and the player another user.
        chmod(lock.c_str(), isAnotherUsers ? 0600 : 0644);
        // Whom the folder's mode holds back, as it doesn't the administrator.
        if (tamper == Tamper::FolderThatCantBeListed) chmod(data.GetPath().c_str(), 0300);
        std::optional<AnotherUser> player;
        if (isAnotherUsers || tamper == Tamper::FolderThatCantBeListed) player.emplace();

        ClaimInAChild first;
        EXPECT_TRUE(first.claimed);
        if (!first.claimed) continue;
        if (tamper <= Tamper::Folder) std::filesystem::remove(lock);
        if (tamper == Tamper::Link) std::filesystem::create_symlink(target, lock);
        if (tamper == Tamper::Pipe) ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
        if (tamper == Tamper::Folder) std::filesystem::create_directory(lock);
        if (tamper == Tamper::HardLinkedCopy) {
            std::filesystem::copy(
                data.GetPath(), copy.GetPath(),
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links);
        }

        EXPECT_THAT([] { (void)Files::ClaimDataFolder(); },
                    testing::ThrowsMessage<std::runtime_error>(TakenMessage(data.GetPath())));
        if (tamper == Tamper::HardLinkedCopy) {
            Files::SetDataFolder(copy.GetPath());
            EXPECT_EQ(Files::ClaimDataFolder(), std::nullopt);
            EXPECT_FALSE(ClaimInAChild().claimed);
        }
        EXPECT_FALSE(Files::IsPresent(target));
    }
}

TEST_F(DataFolderLock, IsNotHeldByAProgramThatTheGameStartedAndThatOutlivesIt) {
    for (const bool canBeListed : {true, false}) {
        SCOPED_TRACE(canBeListed);
        const TemporaryFolder data;
        const Listable listable{data.GetPath()};
        Files::SetDataFolder(data.GetPath());
        if (!canBeListed) chmod(data.GetPath().c_str(), 0300);
        const AnotherUser player;  // whom the folder's mode holds back, as it doesn't the administrator
        ClaimInAChild game(true);
        ASSERT_TRUE(game.claimed);
        game.Kill();
        ASSERT_TRUE(game.ProgramRuns());
        EXPECT_TRUE(ClaimInAChild().claimed);
    }
}

void ExpectTakenWrite(const Path& file) {
    try {
        Files::WriteRecord(file, "{}");
        ADD_FAILURE() << "wrote " << file;
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), Files::FolderTaken());
    }
}

TEST_F(DataFolderLock, AFolderMovedOrRemovedWhileTheGameRunsIsNeverWrittenUnlocked) {
    for (const bool isRemoved : {false, true}) {
        for (const bool secondStartsFirst : {false, true}) {
            SCOPED_TRACE(fmt::format("removed {}, second first {}", isRemoved, secondStartsFirst));
            const TemporaryFolder outside;
            const Path data = outside.GetPath() / "data", moved = outside.GetPath() / "moved";
            const Path record = data / "record.json";
            Files::SetDataFolder(data);
            ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
            Files::WriteRecord(record, "1");
            if (isRemoved) {
                std::filesystem::remove_all(data);
            } else {
                std::filesystem::rename(data, moved);
            }

            if (secondStartsFirst) {
                const ClaimInAChild second;
                EXPECT_TRUE(second.claimed);
                // Neither in the second game's folder, nor in the moved one, which is no longer at the path.
                ExpectTakenWrite(record);
                EXPECT_FALSE(Files::IsPresent(record));
                // Nor later, when the second game may have saved there.
                ExpectTakenWrite(record);
            } else {
                // The first game takes the folder that its save makes, and the second start finds it taken.
                Files::WriteRecord(record, "2");
                EXPECT_EQ(Files::Read(record), "2");
                EXPECT_FALSE(ClaimInAChild().runs);
            }
            if (!isRemoved) EXPECT_EQ(Files::Read(moved / "record.json"), "1");
        }
    }
}

// A folder that the player may write but not list has only its lock file to keep a second game out.
enum class LockFileTamper {
    Removed,
    RemovedAndASecondGameEndedBeforeTheNextSave,
    Link,
    Pipe,
    Folder,
    AnotherUsersFile,
    ModeChangedAfterTheStart
};

TEST_F(DataFolderLock, ALockFileInAFolderThatCantBeListedHoldsWhateverIsDoneToIt) {
    for (const LockFileTamper tamper :
         {LockFileTamper::Removed, LockFileTamper::RemovedAndASecondGameEndedBeforeTheNextSave, LockFileTamper::Link,
          LockFileTamper::Pipe, LockFileTamper::Folder, LockFileTamper::AnotherUsersFile,
          LockFileTamper::ModeChangedAfterTheStart}) {
        SCOPED_TRACE(int(tamper));
        if (tamper == LockFileTamper::AnotherUsersFile && !AnotherUser::CanGiveFilesAway()) continue;
        const TemporaryFolder data;
        Files::SetDataFolder(data.GetPath());
        const Path lock = data.GetPath() / "sponkler.lock", record = data.GetPath() / "record.json";
        // Where the player could make what a link leads to.
        const Path target = data.GetPath() / "target";
        if (tamper != LockFileTamper::ModeChangedAfterTheStart) chmod(data.GetPath().c_str(), 0300);
        {
            const AnotherUser player;
            ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
        }
        const bool isRemoved = tamper <= LockFileTamper::RemovedAndASecondGameEndedBeforeTheNextSave;
        if (tamper == LockFileTamper::ModeChangedAfterTheStart) {
            chmod(data.GetPath().c_str(), 0300);
        } else {
            // By the administrator, whose files aren't the player's.
            std::filesystem::remove(lock);
        }
        if (tamper == LockFileTamper::Link) std::filesystem::create_symlink(target, lock);
        if (tamper == LockFileTamper::Pipe) ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
        if (tamper == LockFileTamper::Folder) std::filesystem::create_directory(lock);
        if (tamper == LockFileTamper::AnotherUsersFile) {
            Files::Write(lock, "");
            chmod(lock.c_str(), 0600);
        }

        const AnotherUser player;
        ClaimInAChild second;
        // Only a lock file that the first game let go of, as it was removed, lets a second one start; then the first
        // saves nothing more, even once the second has saved and ended.
        EXPECT_EQ(second.runs, isRemoved);
        EXPECT_EQ(second.runs, second.claimed);
        if (tamper == LockFileTamper::RemovedAndASecondGameEndedBeforeTheNextSave) {
            Files::Write(record, "the second game's");
            second.Kill();
        }
        if (second.runs) {
            ExpectTakenWrite(record);
            ExpectTakenWrite(record);
        }
        EXPECT_FALSE(Files::IsPresent(target));
        if (tamper == LockFileTamper::RemovedAndASecondGameEndedBeforeTheNextSave) {
            EXPECT_EQ(Files::Read(record), "the second game's");
        } else {
            EXPECT_FALSE(Files::IsPresent(record));
        }
        chmod(data.GetPath().c_str(), 0700);
    }
}

TEST_F(DataFolderLock, InAFolderThatCantBeListedOnlyARegularFileOfTheUsersIsALockFile) {
    for (const bool isAnotherUsers : {false, true}) {
        SCOPED_TRACE(isAnotherUsers ? "another user's file that anyone may write" : "the user's own pipe");
        if (isAnotherUsers && !AnotherUser::CanGiveFilesAway()) continue;
        const TemporaryFolder data;
        const Listable listable{data.GetPath()};
        Files::SetDataFolder(data.GetPath());
        const Path lock = data.GetPath() / "sponkler.lock";
        if (isAnotherUsers) {
            // The administrator's, and the player another user.
            Files::Write(lock, "");
            chmod(lock.c_str(), 0666);
        }
        chmod(data.GetPath().c_str(), 0300);
        const AnotherUser player;  // whom the folder's mode holds back, as it doesn't the administrator
        if (!isAnotherUsers) ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);

        EXPECT_THAT([] { (void)Files::ClaimDataFolder(); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(
                        lock.string() + " is not a file of the running user's, so it can't be told whether another "
                                        "game uses the data folder")));
    }
}

/// Where anything may have taken the place of the held folder, which was moved away.
enum class InItsPlace {
    Link,
    MadeAgainInASharedParent,
    BindMount,
    OwnLinkToAnotherUsersFolder,
    AnotherUsersLinkToOwnFolder,
    File,
    LinkToNothing
};

TEST_F(DataFolderLock, WhatIsNotAFolderOfTheUsersInTheHeldOnesPlaceIsNeitherTakenNorWritten) {
    for (const InItsPlace kind : {InItsPlace::Link, InItsPlace::MadeAgainInASharedParent, InItsPlace::BindMount,
                                  InItsPlace::OwnLinkToAnotherUsersFolder, InItsPlace::AnotherUsersLinkToOwnFolder,
                                  InItsPlace::File, InItsPlace::LinkToNothing}) {
        SCOPED_TRACE(int(kind));
        const bool isAnotherUsers = kind <= InItsPlace::AnotherUsersLinkToOwnFolder;
        if (isAnotherUsers && !AnotherUser::CanGiveFilesAway()) continue;
        // Whose the folder that the path leads to is, and the link to it, where there is one.
        const bool isTheirFolder = isAnotherUsers && kind != InItsPlace::AnotherUsersLinkToOwnFolder;
        const bool isLink = kind == InItsPlace::Link || kind == InItsPlace::OwnLinkToAnotherUsersFolder ||
                            kind == InItsPlace::AnotherUsersLinkToOwnFolder;
        const TemporaryFolder outside;
        // Where anyone may make a folder, as the system's temporary folder is.
        chmod(outside.GetPath().c_str(), 01777);
        const Path data = outside.GetPath() / "data", moved = outside.GetPath() / "moved";
        const Path theirs = kind == InItsPlace::MadeAgainInASharedParent ? data : outside.GetPath() / "theirs";
        const Path record = data / "record.json";
        Files::SetDataFolder(data);
        ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
        Files::WriteRecord(record, "1");
        std::filesystem::rename(data, moved);
        if (isAnotherUsers) {
            std::filesystem::create_directory(theirs);
            // By path, as the held folder's descriptor would take a file of it to the moved folder.
            std::ofstream(theirs / "record.json") << "theirs";
            chmod(theirs.c_str(), 0777);
            for (const Path& path : {theirs, theirs / "record.json"}) {
                if (isTheirFolder) ASSERT_EQ(chown(path.c_str(), AnotherUser::Id, AnotherUser::Id), 0);
            }
        }
        if (isLink) {
            std::filesystem::create_symlink(theirs, data);
            if (kind != InItsPlace::OwnLinkToAnotherUsersFolder)
                ASSERT_EQ(lchown(data.c_str(), AnotherUser::Id, AnotherUser::Id), 0);
        }
        if (kind == InItsPlace::BindMount) {
            std::filesystem::create_directory(data);
            if (mount(theirs.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                std::filesystem::remove(data);
                continue;  // where the tests may not mount
            }
        }
        if (kind == InItsPlace::File) std::ofstream(data) << "a file";
        if (kind == InItsPlace::LinkToNothing) std::filesystem::create_symlink(outside.GetPath() / "nowhere", data);

        const std::string said = isAnotherUsers ? "the folder at that path is another user's, so it is left as it is"
                                 : kind == InItsPlace::File ? "a file is at that path, not a folder"
                                                            : "a link to nothing is at that path";
        for (int save = 0; save < 2; ++save) {
            try {
                Files::WriteRecord(record, "2");
                ADD_FAILURE() << "wrote " << record;
            } catch (const std::system_error& error) {
                EXPECT_EQ(error.code().category(), Files::FolderTaken().category());
                EXPECT_EQ(error.code().message(), said);
            }
        }
        if (kind == InItsPlace::BindMount) umount2(data.c_str(), MNT_DETACH);

        if (isAnotherUsers) {
            EXPECT_THAT(Names(theirs), testing::ElementsAre("record.json"));
            EXPECT_EQ(Files::Read(theirs / "record.json"), "theirs");
            EXPECT_EQ(Files::IsAnotherUsers(theirs / "record.json"), isTheirFolder);
        }
        EXPECT_FALSE(Files::IsPresent(outside.GetPath() / "nowhere"));
        EXPECT_EQ(Files::Read(moved / "record.json"), "1");
    }
}

/// What the data folder's path leads to when the game starts: where it is another user's, as a folder that they made
/// and left for anyone to write in, or a link to one, or their link, nothing is written there.
enum class AtTheStart {
    AnotherUsersFolder,
    OwnLinkToAnotherUsersFolder,
    AnotherUsersLinkToOwnFolder,
    TheirLinkGivenWithALastSlash,
    OwnFolder,
    OwnLinkToOwnFolder,
    // As `XDG_DATA_HOME` may name such a folder, in which the game makes its own.
    MadeInAnotherUsersFolder
};

unsigned ModeOf(const Path& path) {
    struct stat status{};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST_F(DataFolderLock, AFolderOfAnotherUsersIsNeverWrittenFromTheStartAndOneOfTheUsersOwnIsWhateverItsMode) {
    if (!AnotherUser::CanGiveFilesAway()) GTEST_SKIP() << "only the administrator can make another user's folders";
    for (const AtTheStart kind :
         {AtTheStart::AnotherUsersFolder, AtTheStart::OwnLinkToAnotherUsersFolder,
          AtTheStart::AnotherUsersLinkToOwnFolder, AtTheStart::TheirLinkGivenWithALastSlash, AtTheStart::OwnFolder,
          AtTheStart::OwnLinkToOwnFolder, AtTheStart::MadeInAnotherUsersFolder}) {
        SCOPED_TRACE(int(kind));
        const bool isAnotherUsers = kind <= AtTheStart::TheirLinkGivenWithALastSlash;
        const TemporaryFolder outside;
        const Path target = outside.GetPath() / "target";
        const bool isTheirLink =
            kind == AtTheStart::AnotherUsersLinkToOwnFolder || kind == AtTheStart::TheirLinkGivenWithALastSlash;
        const bool isLink =
            isTheirLink || kind == AtTheStart::OwnLinkToAnotherUsersFolder || kind == AtTheStart::OwnLinkToOwnFolder;
        const bool isTheirFolder = kind == AtTheStart::AnotherUsersFolder ||
                                   kind == AtTheStart::OwnLinkToAnotherUsersFolder ||
                                   kind == AtTheStart::MadeInAnotherUsersFolder;
        const Path data = kind == AtTheStart::MadeInAnotherUsersFolder ? target / "sponkler"
                          : isLink                                     ? outside.GetPath() / "data"
                                                                       : target;
        // Left for anyone to write in.
        std::filesystem::create_directory(target);
        chmod(target.c_str(), 0777);
        if (isTheirFolder) ASSERT_EQ(chown(target.c_str(), AnotherUser::Id, AnotherUser::Id), 0);
        if (isLink) std::filesystem::create_symlink(target, data);
        if (isTheirLink) ASSERT_EQ(lchown(data.c_str(), AnotherUser::Id, AnotherUser::Id), 0);
        Files::SetDataFolder(kind == AtTheStart::TheirLinkGivenWithALastSlash ? data / "" : data);
        const Path record = data / "record.json";

        EXPECT_EQ(Files::ClaimDataFolder(), std::nullopt);
        for (int save = 1; save <= 2; ++save) {
            try {
                Files::WriteRecord(record, std::to_string(save));
                EXPECT_FALSE(isAnotherUsers) << "wrote " << record;
            } catch (const std::system_error& error) {
                EXPECT_TRUE(isAnotherUsers) << error.what();
                // As during a run.
                EXPECT_EQ(error.code().category(), Files::FolderTaken().category());
                EXPECT_EQ(error.code().message(), "the folder at that path is another user's, so it is left as it is");
            }
        }

        if (isAnotherUsers) {
            // Nor is what is in it moved aside, as a damaged save would be.
            std::ofstream(target / "damaged.json") << "theirs";
            EXPECT_THROW(Files::SetAside(data / "damaged.json"), std::system_error);
            EXPECT_THAT(Names(target), testing::ElementsAre("damaged.json"));
            continue;
        }
        EXPECT_EQ(Files::Read(record), "2");
        EXPECT_FALSE(Files::IsAnotherUsers(record));
        EXPECT_EQ(ModeOf(record), 0600);
        EXPECT_FALSE(Files::IsAnotherUsers(data / "sponkler.lock"));
        EXPECT_FALSE(ClaimInAChild().runs);
    }
}

/// Where the folder itself is locked, which keeps other games out, its lock file may be anything.
TEST_F(DataFolderLock, ALockFileThatCantBeMadeAgainEndsNoSavesWhereTheFolderIsLocked) {
    for (const Tamper tamper : {Tamper::Link, Tamper::Pipe, Tamper::Folder, Tamper::AnotherUsersFile}) {
        SCOPED_TRACE(int(tamper));
        if (tamper == Tamper::AnotherUsersFile && !AnotherUser::CanGiveFilesAway()) continue;
        const TemporaryFolder data, outside;
        Files::SetDataFolder(data.GetPath());
        ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
        const Path lock = data.GetPath() / "sponkler.lock", record = data.GetPath() / "record.json";
        const Path target = outside.GetPath() / "target";
        std::filesystem::remove(lock);
        if (tamper == Tamper::Link) std::filesystem::create_symlink(target, lock);
        if (tamper == Tamper::Pipe) ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0);
        if (tamper == Tamper::Folder) std::filesystem::create_directory(lock);
        if (tamper == Tamper::AnotherUsersFile) {
            std::ofstream(lock) << "";
            ASSERT_EQ(chown(lock.c_str(), AnotherUser::Id, AnotherUser::Id), 0);
        }

        for (int save = 1; save <= 2; ++save) {
            EXPECT_NO_THROW(Files::WriteRecord(record, std::to_string(save)));
            EXPECT_EQ(Files::Read(record), std::to_string(save));
        }
        EXPECT_FALSE(ClaimInAChild().runs);
        EXPECT_FALSE(Files::IsPresent(target));
    }
}

/// The disk, but at the first write the held folder is moved away, and one made in its place, as when the player
/// moves the folder in the middle of a save.
class MovingDisk final : public Files::FileLayer {
public:
    MovingDisk(Path folder, Path moved) : folder(std::move(folder)), moved(std::move(moved)) { Files::SetLayer(this); }
    ~MovingDisk() override { Files::SetLayer(nullptr); }

    void Write(const Path& file, std::string_view bytes, unsigned mode) override {
        if (!Files::IsPresent(moved)) {
            std::filesystem::rename(folder, moved);
            std::filesystem::create_directory(folder);
        }
        Files::Disk().Write(file, bytes, mode);
    }
    void Flush(const Path& fileOrFolder) override { Files::Disk().Flush(fileOrFolder); }
    void Rename(const Path& from, const Path& to) override { Files::Disk().Rename(from, to); }
    void Remove(const Path& file) noexcept override { Files::Disk().Remove(file); }

private:
    Path folder, moved;
};

TEST_F(DataFolderLock, ASaveDuringWhichTheFolderIsMovedLandsInTheHeldFolder) {
    const TemporaryFolder outside;
    const Path data = outside.GetPath() / "data", moved = outside.GetPath() / "moved";
    Files::SetDataFolder(data);
    ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
    Files::WriteRecord(data / "record.json", "1");
    {
        const MovingDisk disk(data, moved);
        Files::WriteRecord(data / "record.json", "2");
    }
    EXPECT_EQ(Files::Read(moved / "record.json"), "2");
    EXPECT_THAT(Names(data), testing::IsEmpty());
}

// Each keeper of a record of the folder writes it into the one made again, and again after a write of theirs took the
// folder once more, which doesn't start the round within itself; one that left before its turn writes nothing, and one
// that joined during the round only joins the next.
TEST_F(DataFolderLock, EachRecordGoesIntoTheFolderMadeAgainOnceForEachTimeItIsTaken) {
    const TemporaryFolder outside;
    const Path data = outside.GetPath() / "data", again = outside.GetPath() / "moved again";
    Files::SetDataFolder(data);
    ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
    std::vector<std::string> written;
    const auto record = [&](const std::string& name, std::function<void()> first = {}) {
        return [&written, name, first, file = data / (name + ".json")] {
            if (first && std::ranges::count(written, name) == 0) first();
            written.push_back(name);
            Files::WriteRecord(file, name);
        };
    };
    std::optional<Files::RecordKeeper> leaving, joining;
    const Files::RecordKeeper one(data / "one.json", record("one", [&] {
                                      leaving.reset();
                                      joining.emplace(data / "joining.json", record("joining"));
                                  }));
    leaving.emplace(data / "leaving.json", record("leaving"));
    const Files::RecordKeeper elsewhere(outside.GetPath() / "elsewhere.json", record("elsewhere"));
    const Files::RecordKeeper two(data / "two.json", record("two", [&] { std::filesystem::rename(data, again); }));

    std::filesystem::rename(data, outside.GetPath() / "moved");
    Files::WriteRecord(data / "saved.json", "saved");
    EXPECT_THAT(written, testing::ElementsAre("one", "two", "one", "two", "joining"));
    EXPECT_THAT(Names(data),
                testing::UnorderedElementsAre("sponkler.lock", "one.json", "two.json", "joining.json", "saved.json"));
    EXPECT_THAT(Names(again), testing::UnorderedElementsAre("sponkler.lock", "one.json"));
    EXPECT_EQ(Files::Read(data / "saved.json"), "saved");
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

TEST_F(DataFolderLock, AStartOnAFolderOfAnotherUsersSaysOnceThatNothingIsSavedThereAndPlaysOn) {
    if (!AnotherUser::CanGiveFilesAway()) GTEST_SKIP() << "only the administrator can make another user's folders";
    const TemporaryFolder outside;
    // Made by another user and left for anyone to write in.
    const Path theirs = outside.GetPath() / "theirs";
    std::filesystem::create_directory(theirs);
    chmod(theirs.c_str(), 0777);
    ASSERT_EQ(chown(theirs.c_str(), AnotherUser::Id, AnotherUser::Id), 0);

    const ProgramRun run = RunPlaytest({"--offline", "--data-dir", theirs},
                                       "until state ApplicationWelcomeState within 120\nfocus off\nfocus on\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string said =
        fmt::format("Progress can't be saved in {}: the folder at that path is another user's, so it is left as it is.",
                    theirs.string());
    size_t told = 0;
    for (size_t at = run.err.find(said); at != std::string::npos; at = run.err.find(said, at + 1)) ++told;
    EXPECT_EQ(told, 1) << run.err;
    EXPECT_THAT(Names(theirs), testing::IsEmpty());
}

TEST_F(DataFolderLock, AFolderThatCantBeLockedIsToldOfInTheLogToo) {
    const TemporaryFolder state;
    // Nothing can be made in /proc, not even by the administrator.
    const ProgramRun run = RunProgramUntil(
        "sponkler", {"--offline", "--data-dir", "/proc/sponkler"}, {"XDG_STATE_HOME=" + state.GetPath().string()},
        [](const ProgramRun& sofar) { return sofar.err.find("can't be locked") != std::string::npos; }, 60);
    const std::string warning = "The data folder can't be locked, so another game could use it at the same time: ";
    EXPECT_THAT(run.err, testing::HasSubstr(warning));
    EXPECT_THAT(Files::Read(state.GetPath() / "sponkler/sponkler.log").value_or(""), testing::HasSubstr(warning));
}

}  // namespace
}  // namespace Brennik
