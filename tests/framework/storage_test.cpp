/*
 * Checks how a record survives damage, missing files, foreign files, failing writes and kills. The
 * record lives in ledger.json, with a copy of the last save in ledger_saved.json and what the last
 * run left in ledger_backup.json. A new Storage of the same name plays the next start of the game:
 * it chooses what to load, sets aside what it can't use and brings the copies up to date with a
 * sound file. A save then writes the file first and its copy second. Files holds one data folder
 * for the whole process, so paths must be asked for after a test has changed it.
 */
#include "framework/storage/storage.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>

#include "support/another_user.h"
#include "support/failing_disk.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

using namespace std::chrono_literals;

// The text of a saved Ledger has its fields in the order given to REFLECT_RECORD, which the tests
// compare byte for byte. The filler makes a save long enough to be cut off partway.
struct Ledger {
    int count = 0;
    std::string filler;

    REFLECT_RECORD(count, filler)
};

class Store : public WorldTest {
protected:
    // Asks for the data folder on each call, so the path follows SetDataFolder: "_saved" gives
    // ledger_saved.json in whichever folder is set at the time.
    static Path File(std::string_view suffix = "") {
        return Files::DataFolder() / fmt::format("ledger{}.json", suffix);
    }
    // This is more than a read: the new Storage also sets files aside and renews the backup, as a
    // start does. A 0 may mean that nothing usable was found, since that is the default count.
    static int CountAtNextStart() { return Storage<Ledger>("ledger").Load().count; }
};

TEST_F(Store, TheBackupHoldsWhatTheLastRunLeft) {
    EXPECT_EQ(CountAtNextStart(), 0);
    EXPECT_FALSE(HasLogged("Could not load"));
    Storage<Ledger>("ledger").Save({1});

    Storage<Ledger> second("ledger");
    // The backup was made from the file while it held 1, so this save changes the file to 2 and
    // leaves the backup one run behind. That is what lets the backup outlast the Clear below.
    second.Save({2});
    EXPECT_EQ(Files::Read(File()), R"({"count":2,"filler":""})");
    second.Clear();
    EXPECT_FALSE(second.Exists());
    EXPECT_EQ(Files::Read(File("_backup")), R"({"count":1,"filler":""})");
}

TEST_F(Store, SavingBeforeLoadingKeepsTheFile) {
    Storage<Ledger>("ledger").Save({5});
    // Without an argument the store writes the record it holds. It must have taken that from the
    // file first, or the default 0 would replace the 5.
    Storage<Ledger>("ledger").Save();
    EXPECT_EQ(CountAtNextStart(), 5);
}

TEST_F(Store, ADamagedFileIsKeptAsideAndTheBackupTakesOver) {
    // A record may lack a field and still be sound, as this one lacks the filler. The texts below
    // hold none of the fields, hold one of the wrong kind or aren't a JSON object at all.
    Files::Write(File("_backup"), R"({"count":7})");
    // JSON that doesn't hold the record is as damaged as text that isn't JSON: reading it would drop the count.
    const std::vector<std::string> damaged{
        "{\"count\":8", "{\"count\":8",   "other garbage", R"({"count":"8"})",  R"({"count":8,"filler":{}})",
        "{}",           R"({"total":8})", "[8]",           R"({"count":null})", R"({"count":8,"filler":null})"};
    for (const std::string& text : damaged) {
        Files::Write(File(), text);
        Storage<Ledger> store("ledger");
        EXPECT_EQ(store.Load().count, 7) << text;
        // A damaged file must not become the new backup, or the next round would have nothing left
        // to load 7 from.
        EXPECT_EQ(Files::Read(File("_backup")), R"({"count":7})") << text;
    }
    EXPECT_TRUE(HasLogged("Could not load: ledger"));
    // Ten damaged texts give nine kept files, because the second is the same as the first and
    // isn't kept again. So "other garbage" gets number 2, "[8]" number 7 and the last text number
    // 9.
    EXPECT_EQ(Files::Read(File("_damaged_1")), "{\"count\":8");
    EXPECT_EQ(Files::Read(File("_damaged_2")), "other garbage");
    EXPECT_EQ(Files::Read(File("_damaged_7")), "[8]");
    EXPECT_EQ(Files::Read(File("_damaged_9")), R"({"count":8,"filler":null})");
}

TEST_F(Store, AMissingFileIsTakenBackFromTheLastSaveWhateverTheFilesTimesSay) {
    Storage<Ledger>("ledger").Save({1});
    Storage<Ledger>("ledger").Save({2});  // the backup holds 1, the last save 2
    std::filesystem::remove(File());
    EXPECT_EQ(CountAtNextStart(), 2);
    EXPECT_TRUE(HasLogged("ledger.json is missing: took back ledger_saved.json"));
    // Starting without saving, again and again, overwrites no copy.
    EXPECT_EQ(CountAtNextStart(), 2);
    EXPECT_EQ(Files::Read(File("_saved")), R"({"count":2,"filler":""})");
    // The backup still holding 1 shows that taking a copy back leaves the file itself missing: a
    // second start that found a file with 2 would have made the backup 2.
    EXPECT_EQ(Files::Read(File("_backup")), R"({"count":1,"filler":""})");

    // A copy, a restore or a syncing tool gives a file any time at all.
    const auto savedTime = std::filesystem::last_write_time(File("_saved"));
    for (const auto backupTime : {savedTime + 1h, savedTime, savedTime - 1h}) {
        std::filesystem::last_write_time(File("_backup"), backupTime);
        // The copy of the last save goes before the backup whether the backup is an hour newer,
        // just as old or an hour older.
        EXPECT_EQ(CountAtNextStart(), 2);
    }
    std::filesystem::remove(File("_saved"));
    EXPECT_EQ(CountAtNextStart(), 1);
    // A damaged copy is no copy.
    Files::Write(File("_backup"), R"({"count":null})");
    EXPECT_EQ(CountAtNextStart(), 0);
}

TEST_F(Store, ASaveThatReachedTheFileButNotItsCopyIsTheLastSave) {
    Storage<Ledger>("ledger").Save({1});
    Storage<Ledger> store("ledger");
    store.Save({2});
    Files::Write(File(), R"({"count":3,"filler":""})");  // as a save cut short between the two writes leaves them
    // The start makes the backup of it; the copies then never hold less than the file did.
    Storage<Ledger> next("ledger");
    std::filesystem::remove(File());
    // The copies were 2 and 1 when the file with 3 was found, so 3 can be loaded after the removal
    // because the constructor had already dealt with the file.
    EXPECT_EQ(next.Load().count, 3);
}

TEST_F(Store, EveryDamagedCopyIsKeptAsideBeforeAnythingTakesItsPlace) {
    const std::string cut = "{\"count\":8", null = R"({"count":null})", garbage = "garbage";
    const std::string sound = R"({"count":5,"filler":""})";
    // The count is that of the first sound text in the order main, saved, backup, or 0 if there is
    // none. The last case passes over two damaged files to reach the 5 of the backup; the second
    // loads from a sound file, yet must still keep both damaged copies.
    const struct {
        std::string main, saved, backup;
        int count;
    } cases[] = {
        {cut, null, garbage, 0},
        {sound, null, garbage, 5},
        {sound, sound, null, 5},
        {cut, garbage, sound, 5},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.main + " " + damage.saved + " " + damage.backup);
        const TemporaryFolder folder;
        Files::SetDataFolder(folder.GetPath());
        Files::Write(File(), damage.main);
        Files::Write(File("_saved"), damage.saved);
        Files::Write(File("_backup"), damage.backup);

        Storage<Ledger> store("ledger");
        EXPECT_EQ(store.Load().count, damage.count);
        // The save and the start after it put new contents in the places of the damaged files, so
        // what was kept is counted after both.
        EXPECT_TRUE(store.Save({damage.count + 1}));
        EXPECT_EQ(CountAtNextStart(), damage.count + 1);  // which makes the backup anew

        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder.GetPath())) {
            if (entry.path().filename().string().find("_damaged_") != std::string::npos) {
                kept.push_back(Files::Read(entry.path()).value_or("unreadable"));
            }
        }
        std::vector<std::string> damaged;
        for (const std::string& text : {damage.main, damage.saved, damage.backup}) {
            // Each distinct damaged text is expected once, and a sound one never, since the loop
            // below the save collects files with "_damaged_" in their names.
            if (text != sound && std::ranges::find(damaged, text) == damaged.end()) damaged.push_back(text);
        }
        EXPECT_THAT(kept, testing::UnorderedElementsAreArray(damaged));
    }
}

/// The counts that the copies set aside in the folder as replaced hold, in order of their names.
std::vector<int> ReplacedCounts() {
    std::vector<std::pair<std::string, int>> kept;
    for (const auto& entry : std::filesystem::directory_iterator(Files::DataFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.find("_replaced_") == std::string::npos) continue;
        kept.emplace_back(name, ParseJson(Files::Read(entry.path()).value_or("")).value_or(Node())["count"].AsInt());
    }
    // A directory is listed in no set order, so sorting by name is what makes the result
    // comparable with a fixed list.
    std::ranges::sort(kept);
    std::vector<int> counts;
    for (const auto& [name, count] : kept) counts.push_back(count);
    return counts;
}

TEST_F(Store, AFileThatIsntTheLastSaveKeepsTheCopiesThatItReplaces) {
    const auto record = [](int count) { return fmt::format(R"({{"count":{},"filler":""}})", count); };
    // As the player or a syncing tool put back an older file, or a save reached the file but not its copy.
    const struct {
        std::optional<int> saved, backup;
        std::vector<int> kept;
        bool isBackupNewer = false;
    } cases[] = {
        {5, 5, {5}}, {5, 5, {5}, true}, {5, 4, {5, 4}},         {std::nullopt, 5, {5}},
        {5, 3, {5}}, {3, 1, {}},        {5, std::nullopt, {5}}, {4, 5, {4, 5}, true},
    };
    for (const auto& copies : cases) {
        SCOPED_TRACE(fmt::format("saved {}, backup {}", copies.saved.value_or(-1), copies.backup.value_or(-1)));
        const TemporaryFolder folder;
        Files::SetDataFolder(folder.GetPath());
        Files::Write(File(), record(3));
        if (copies.saved) Files::Write(File("_saved"), record(*copies.saved));
        if (copies.backup) Files::Write(File("_backup"), record(*copies.backup));
        if (copies.isBackupNewer) {
            std::filesystem::last_write_time(File("_backup"), std::filesystem::file_time_type::clock::now() + 1h);
        }

        // The second start finds the file and both copies the same, so it must set nothing more
        // aside.
        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(CountAtNextStart(), 3);
            for (const std::string_view suffix : {"_saved", "_backup"}) EXPECT_EQ(Files::Read(File(suffix)), record(3));
            EXPECT_EQ(ReplacedCounts(), copies.kept);
        }
    }
}

/// What a careless user or a tool may leave in the place of a file of the game's.
enum class Stranger { LinkToAFile, LinkToNothing, Pipe, Folder };
constexpr std::array Strangers{Stranger::LinkToAFile, Stranger::LinkToNothing, Stranger::Pipe, Stranger::Folder};

/// Puts one in the place of `file`, a link pointing at `target`, and gives the reader of a pipe, which keeps a write
/// that opens the pipe from waiting for ever.
int PutInPlace(Stranger stranger, const Path& file, const Path& target) {
    // Nothing needs to be there yet: removing a path that doesn't exist is no error.
    std::filesystem::remove(file);
    switch (stranger) {
        case Stranger::LinkToAFile: std::filesystem::create_symlink(target, file); break;
        // The link points at a path that doesn't exist. A write that followed the link would
        // create it, which the tests look for afterwards.
        case Stranger::LinkToNothing: std::filesystem::create_symlink(target.string() + ".absent", file); break;
        // Opening a pipe to read would wait for a writer, so O_NONBLOCK makes it return at once.
        // The caller owns the descriptor and closes it; the other kinds give -1.
        case Stranger::Pipe: EXPECT_EQ(mkfifo(file.c_str(), 0600), 0); return open(file.c_str(), O_RDONLY | O_NONBLOCK);
        case Stranger::Folder: std::filesystem::create_directory(file); break;
    }
    return -1;
}

/// The names of what was set aside as damaged, each of which isn't a regular file.
std::vector<std::string> StrangersSetAside() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Files::DataFolder())) {
        if (entry.path().filename().string().find("_damaged_") == std::string::npos) continue;
        names.push_back(entry.path().filename().string());
        // A link to a regular file must count as not regular too, so this also shows that the link
        // itself was moved and not the file it points at.
        EXPECT_FALSE(Files::IsRegularFile(entry.path())) << names.back();
    }
    return names;
}

TEST_F(Store, OnlyRegularFilesAreTheStoresOwn) {
    const TemporaryFolder outside;
    const Path target = outside.GetPath() / "someone else's.json";
    const std::string theirs = R"({"count":99,"filler":"not the game's"})";
    for (const std::string_view suffix : {"", "_saved", "_backup"}) {
        for (const Stranger stranger : Strangers) {
            SCOPED_TRACE(fmt::format("{} in the place of ledger{}.json", int(stranger), suffix));
            Files::SetDataFolder(outside.GetPath() / fmt::format("data{}{}", suffix, int(stranger)));
            Files::Write(target, theirs);
            Storage<Ledger>("ledger").Save({1});
            // The second store makes a backup, so there is something to replace in each of the
            // three places. The file and its copy now hold 2 and the backup 1, so 2 can still be
            // found whichever one is taken away.
            Storage<Ledger>("ledger").Save({2});
            const int reader = PutInPlace(stranger, File(suffix), target);

            Storage<Ledger> store("ledger");
            EXPECT_EQ(store.Load().count, 2);
            EXPECT_TRUE(store.Save({3}));
            // This start also renews the backup, without which a stranger in the backup's place
            // would leave no regular file there to check below.
            EXPECT_EQ(CountAtNextStart(), 3);
            if (reader >= 0) close(reader);

            // A write through the link would have landed in this file, outside the data folder.
            EXPECT_EQ(Files::Read(target), theirs);
            EXPECT_FALSE(Files::IsPresent(target.string() + ".absent"));
            for (const std::string_view each : {"", "_saved", "_backup"}) {
                EXPECT_TRUE(Files::IsRegularFile(File(each))) << each;
            }
            EXPECT_EQ(StrangersSetAside().size(), 1);
        }
    }
}

TEST_F(Store, WhatStandsInACopysPlaceIsSetAsideAtTheStartThoughNothingIsWritten) {
    const TemporaryFolder outside;
    const Path target = outside.GetPath() / "someone else's.json";
    for (const std::string_view suffix : {"_saved", "_backup"}) {
        for (const Stranger stranger : Strangers) {
            SCOPED_TRACE(fmt::format("{} in the place of ledger{}.json", int(stranger), suffix));
            Files::SetDataFolder(outside.GetPath() / fmt::format("data{}{}", suffix, int(stranger)));
            Files::Write(target, "{}");
            Storage<Ledger>("ledger").Save({1});
            Storage<Ledger>("ledger").Save({2});
            std::filesystem::remove(File());
            const int reader = PutInPlace(stranger, File(suffix), target);

            // With the file gone, the copy that is left decides: the backup holds 1 from the first
            // run, the saved copy 2 from the second.
            EXPECT_EQ(CountAtNextStart(), suffix == "_saved" ? 1 : 2);
            if (reader >= 0) close(reader);
            // The stranger was moved away and nothing was put in its place, as a start that only
            // takes a copy back writes no file there.
            EXPECT_FALSE(Files::IsPresent(File(suffix)));
            EXPECT_EQ(StrangersSetAside().size(), 1);
        }
    }
}

TEST_F(Store, ThePreferencesAreOnlyEverARegularFile) {
    const TemporaryFolder outside;
    const Path target = outside.GetPath() / "someone else's.json";
    const std::string theirs = R"({"language":"sv"})";
    for (const bool isThereAtTheStart : {true, false}) {
        for (const Stranger stranger : Strangers) {
            SCOPED_TRACE(fmt::format("{}, there at the start {}", int(stranger), isThereAtTheStart));
            Files::SetDataFolder(outside.GetPath() / fmt::format("data{}{}", int(stranger), isThereAtTheStart));
            Files::Write(target, theirs);
            // No save has made this folder yet, and PutInPlace needs it to exist.
            Files::MakeFolders(Files::DataFolder());
            // Setting a value first makes the game read and write its preferences, so the stranger
            // arrives in the middle of a run. Without it, the first Get in the new folder is what
            // meets the stranger.
            if (!isThereAtTheStart) Preferences::Set("language", "fr");
            const int reader = PutInPlace(stranger, Files::DataFolder() / "preferences.json", target);
            // Nothing of it is read: the game keeps what it read before.
            EXPECT_EQ(Preferences::Get("language"),
                      isThereAtTheStart ? std::nullopt : std::optional<std::string>("fr"));
            Preferences::Set("language", "de");
            if (reader >= 0) close(reader);

            EXPECT_EQ(Preferences::Get("language"), "de");
            EXPECT_EQ(Files::Read(target), theirs);
            EXPECT_FALSE(Files::IsPresent(target.string() + ".absent"));
            EXPECT_EQ(Files::ReadRecord(Files::DataFolder() / "preferences.json"), R"({"language":"de"})");
            EXPECT_THAT(StrangersSetAside(), testing::ElementsAre("preferences_damaged_1.json"));
        }
    }
}

/// What the player would find of a file: where it lives on the disk, its size, time, mode and owner.
auto Footprint(const Path& path) {
    struct stat status{};
    lstat(path.c_str(), &status);
    return std::tuple(status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_mode,
                      status.st_uid);
}

TEST_F(Store, AFileThatIsAnotherUsersOrCantBeReadIsLeftAsItIs) {
    const std::vector<std::string> names{"preferences.json", "ledger.json", "ledger_saved.json", "ledger_backup.json"};
    const struct {
        std::string file;
        bool isAnotherUsers;
        unsigned mode;
    } cases[] = {
        {"preferences.json", true, 0600},  {"preferences.json", true, 0644}, {"preferences.json", false, 0},
        {"ledger_saved.json", true, 0644}, {"ledger.json", true, 0600},      {"ledger.json", false, 0},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(
            fmt::format("{} {:o}, {}another user's", refused.file, refused.mode, refused.isAnotherUsers ? "" : "not "));
        // Giving files to another user takes special rights, so without them just the cases with
        // mode 0 run.
        if (refused.isAnotherUsers && !AnotherUser::CanGiveFilesAway()) continue;
        const TemporaryFolder folder;
        Files::SetDataFolder(folder.GetPath());
        // The file is older than its copies, as when a player put it back: then the last save is kept, unless it is
        // another user's.
        Files::Write(File(), R"({"count":3,"filler":""})");
        Files::Write(File("_saved"), R"({"count":5,"filler":""})");
        Files::Write(File("_backup"), R"({"count":5,"filler":""})");
        Files::Write(folder.GetPath() / "preferences.json", R"({"language":"sv","rated":"{\"asked\":2}"})");
        const Path path = folder.GetPath() / refused.file;
        // As the administrator, the player is another user, who owns the folder and the files that aren't refused.
        const bool isPlayerAnother = !refused.isAnotherUsers && AnotherUser::CanGiveFilesAway();
        for (const std::string& name : names) {
            if (isPlayerAnother || (refused.isAnotherUsers && name == refused.file)) {
                ASSERT_EQ(chown((folder.GetPath() / name).c_str(), AnotherUser::Id, AnotherUser::Id), 0);
            }
        }
        chmod(path.c_str(), refused.mode);
        const auto before = Footprint(path);
        const bool isLedgers = refused.file.starts_with("ledger");
        std::vector<decltype(Footprint(""))> ledgers;
        for (const std::string_view suffix : {"", "_saved", "_backup"}) ledgers.push_back(Footprint(File(suffix)));

        // The test acts as the other user for as long as this object lives, so it is reset before
        // the files are compared.
        std::optional<AnotherUser> player;
        if (isPlayerAnother) player.emplace();
        Storage<Ledger> store("ledger");
        store.Load();
        // A refused ledger file stops the save, while refused preferences have no effect on the
        // ledger.
        EXPECT_EQ(store.Save({9}), !isLedgers);
        store.Clear();
        Preferences::Set("language", "de");
        EXPECT_EQ(Preferences::Get("language"), "de");
        player.reset();

        EXPECT_EQ(Footprint(path), before);
        if (isLedgers) {
            EXPECT_EQ(store.RefusedFile(), path);
            EXPECT_EQ(store.LastWriteError(),
                      refused.isAnotherUsers ? std::errc::operation_not_permitted : std::errc::permission_denied);
            std::vector<decltype(Footprint(""))> after;
            for (const std::string_view suffix : {"", "_saved", "_backup"}) after.push_back(Footprint(File(suffix)));
            // One refused file holds back the whole set: its two companions must stay untouched as
            // well, through the start, the save and the Clear.
            EXPECT_EQ(after, ledgers);
        } else {
            EXPECT_TRUE(HasLogged("The settings can't be saved: " + path.string()));
        }
    }
}

TEST_F(Store, AFileThatAnotherUserPutInASavesPlaceWhileTheGameRunsStaysTheirs) {
    if (!AnotherUser::CanGiveFilesAway()) GTEST_SKIP() << "only the administrator can make another user's files";
    for (const std::string_view replaced : {"", "_saved"}) {
        SCOPED_TRACE(replaced);
        const TemporaryFolder folder;
        Files::SetDataFolder(folder.GetPath());
        Storage<Ledger> store("ledger");
        ASSERT_TRUE(store.Save({1}));
        // As where anyone may write in the folder.
        std::filesystem::remove(File(replaced));
        Files::Write(File(replaced), "theirs");
        ASSERT_EQ(chown(File(replaced).c_str(), AnotherUser::Id, AnotherUser::Id), 0);
        const auto theirs = Footprint(File(replaced));
        const auto other = Footprint(File(replaced.empty() ? "_saved" : ""));

        EXPECT_FALSE(store.Save({2}));
        EXPECT_FALSE(store.Save({3}));
        EXPECT_EQ(store.LastWriteError(), std::errc::operation_not_permitted);
        EXPECT_EQ(store.RefusedFile(), File(replaced));
        EXPECT_EQ(Footprint(File(replaced)), theirs);
        // If the copy's place is taken, the file must not change either, although a save writes it
        // first. So both places have to be looked at before the first write.
        EXPECT_EQ(Footprint(File(replaced.empty() ? "_saved" : "")), other);
        EXPECT_EQ(Files::Read(File(replaced)), "theirs");
    }
}

/// The disk, with a note of each step of a safe write.
class RecordingLayer final : public Files::FileLayer {
public:
    RecordingLayer() { Files::SetLayer(this); }
    ~RecordingLayer() override { Files::SetLayer(nullptr); }

    void Write(const Path& file, std::string_view bytes, unsigned mode) override {
        Note("write", file);
        Files::Disk().Write(file, bytes, mode);
    }
    void Flush(const Path& fileOrFolder) override {
        Note("flush", fileOrFolder);
        Files::Disk().Flush(fileOrFolder);
    }
    void Rename(const Path& from, const Path& to) override {
        Note("rename", from, to);
        Files::Disk().Rename(from, to);
    }
    void Remove(const Path& file) noexcept override {
        Note("remove", file);
        Files::Disk().Remove(file);
    }

    std::vector<std::string> steps;

private:
    /// A temporary file by the name that it stands in for, with ".tmp".
    template <class... Paths>
    void Note(std::string_view step, const Paths&... paths) {
        std::string line(step);
        for (const Path& path : {paths...}) {
            std::string name = path == Files::DataFolder() ? "the folder" : path.filename().string();
            // The part between ".json" and ".tmp" can differ from write to write, so it is cut
            // out: ledger.json.4242.tmp becomes ledger.json.tmp.
            if (name.ends_with(".tmp")) name = name.substr(0, name.find(".json.") + 5) + ".tmp";
            line += " " + name;
        }
        steps.push_back(line);
    }
};

TEST_F(Store, ASaveIsOnTheDiskBeforeItTakesTheLastOnesPlace) {
    Storage<Ledger> store("ledger");
    // The layer comes after the store, so what the start does isn't among the steps.
    const RecordingLayer layer;
    store.Save({1});
    // The bytes are flushed before the rename, or a power cut could leave the name pointing at a
    // file without its contents. Flushing the folder then makes the rename itself last. The copy
    // starts after the file has gone through all four steps.
    const auto steps = [](std::string file) {
        return std::vector<std::string>{"write " + file + ".tmp", "flush " + file + ".tmp",
                                        "rename " + file + ".tmp " + file, "flush the folder"};
    };
    std::vector<std::string> expected = steps("ledger.json");
    std::ranges::copy(steps("ledger_saved.json"), std::back_inserter(expected));
    EXPECT_EQ(layer.steps, expected);
}

TEST_F(Store, AWriteThatKeepsFailingTheSameWayIsToldOnceForEachFile) {
    Storage<Ledger> ledger("ledger"), other("other");
    std::vector<std::string> told;
    Tracked counter;
    Log::Logged().Add(&counter, [&](const LogEntry& entry) {
        if (entry.text.starts_with("Could not write")) told.push_back(entry.text);
    });
    FailingDisk layer;
    // A line is expected at the first error, when the error changes and when it comes back after a
    // success. The nine rounds give three for each file, at rounds 1, 4 and 8; both stores keep
    // their own tally.
    for (const int error : {ENOSPC, ENOSPC, ENOSPC, EIO, EIO, 0, 0, ENOSPC, ENOSPC}) {
        layer.error = error;
        EXPECT_EQ(ledger.Save({error}), error == 0);
        EXPECT_EQ(other.Save({error}), error == 0);
    }
    Log::Logged().RemoveAll(&counter);
    std::vector<std::string> expected;
    for (const std::string_view reason : {"No space left on device", "Input/output error", "No space left on device"}) {
        for (const std::string_view file : {"ledger.json", "other.json"})
            expected.push_back(fmt::format("Could not write {}: {}", file, reason));
    }
    EXPECT_EQ(told, expected);
    // The failed saves carried their error number as the count and the successful ones 0, so any
    // other number here would come from a save that was reported as failed.
    EXPECT_EQ(CountAtNextStart(), 0);
}

TEST_F(Store, ASaveInAFolderThatCantBeListedIsASave) {
    const TemporaryFolder folder;
    Files::SetDataFolder(folder.GetPath());
    // Mode 0300 allows files to be made and renamed in the folder but not the folder to be opened
    // for reading, which flushing it needs.
    chmod(folder.GetPath().c_str(), 0300);
    int unflushed = 0;
    Tracked counter;
    Log::Logged().Add(&counter, [&](const LogEntry& entry) { unflushed += entry.text.starts_with("Could not flush"); });
    bool saved = false;
    {
        const AnotherUser player;  // whom the folder's mode holds back, as it doesn't the administrator
        Storage<Ledger> store("ledger");
        saved = store.Save({3}) && store.Save({4});
        EXPECT_FALSE(store.LastWriteError());
    }
    Log::Logged().RemoveAll(&counter);
    // The mode is given back before the checks, since the folder must be readable again to be
    // listed and cleared away.
    chmod(folder.GetPath().c_str(), 0700);
    EXPECT_TRUE(saved);
    // Once, and not for each save.
    EXPECT_TRUE(HasLogged("Could not flush the folder of ledger.json: Permission denied"));
    EXPECT_EQ(unflushed, 1);
    for (const std::string_view suffix : {"", "_saved"})
        EXPECT_EQ(Files::Read(File(suffix)), R"({"count":4,"filler":""})");
}

TEST_F(Store, PreferencesThatCanNoLongerBeSavedAreToldOnceAndHeld) {
    const TemporaryFolder outside;
    const Path data = outside.GetPath() / "data";
    Files::SetDataFolder(data);
    ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
    Preferences::Set("language", "fr");
    // A file takes the held folder's place, so that no save may land there for the rest of the run.
    std::filesystem::rename(data, outside.GetPath() / "moved");
    std::ofstream(data) << "a file";
    int unsaved = 0;
    Tracked counter;
    Log::Logged().Add(
        &counter, [&](const LogEntry& entry) { unsaved += entry.text.starts_with("Could not save the preferences"); });
    // Three saves fail and one line is logged, yet the value in memory follows each Set, so Get
    // gives the last, "it".
    for (const std::string language : {"de", "sv", "it"}) Preferences::Set("language", language);
    Log::Logged().RemoveAll(&counter);
    EXPECT_EQ(unsaved, 1);
    EXPECT_TRUE(HasLogged("a file is at that path, not a folder"));
    EXPECT_EQ(Preferences::Get("language"), "it");
    EXPECT_EQ(Files::Read(data), "a file");
}

TEST_F(Store, AWriteThatFailsHalfwayLeavesTheLastSave) {
    Storage<Ledger> store("ledger");
    store.Save({1, std::string(4000, 'x')});

    // To the writer, a limit on file sizes looks like a disk that fills up.
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    // Just the soft limit is lowered; the hard one stays, so the process may raise the soft one
    // again afterwards.
    const rlimit small{1000, original.rlim_max};
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the storage can handle.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = store.Save({2, std::string(4000, 'y')});
    const int countWhileFull = CountAtNextStart();
    // The limit holds for the whole process, the test's own output included, so it is lifted
    // before anything is checked, and the signal gets its handler back after that.
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(HasLogged("Could not write ledger.json"));
    EXPECT_EQ(countWhileFull, 1);
    // The failed save still left the 2 in the store, so saving without a record writes it now that
    // there is room.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(CountAtNextStart(), 2);
}

TEST_F(Store, AKillAtAnyMomentLeavesTheLastCompletedSave) {
    using Counter = std::atomic<int>;
    // Shared memory lets the parent see the child's count: an ordinary variable would be copied by
    // the fork, and the child's changes would stay with the child.
    void* shared = mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Counter& completed = *new (shared) Counter(0);

    for (int round = 0; round < 40; ++round) {
        const int before = completed;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // This loop is for the child alone, which saves until it is killed. If a save fails it
        // leaves by _exit, so that it doesn't run on into the rest of the test.
        while (child == 0) {
            Storage<Ledger> store("ledger");
            const int next = store.Load().count + 1;
            if (!store.Save({next, std::string(20'000, 'x')})) _exit(1);
            completed = next;
        }
        while (completed == before && waitpid(child, nullptr, WNOHANG) == 0) usleep(100);
        // The wait above also ends when the child does, so this tells a child that gave up from
        // one that has saved.
        ASSERT_GT(completed, before);
        // A random delay of up to 5 milliseconds lets the kill land at a different step of a save
        // in each round.
        usleep(Random::Range(0, 5000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const int count = CountAtNextStart();
        // The count is raised after the save, so a kill between the two leaves the file one ahead:
        // with 7 completed, 8 may be on the disk, but never 6 or 9.
        ASSERT_TRUE(count == completed || count == completed + 1) << count << " after " << completed;
        ASSERT_FALSE(HasLogged("Could not load"));
    }
    // Read before the memory is unmapped, after which the reference to the counter must not be
    // used.
    const int last = completed;
    munmap(shared, sizeof(Counter));

    // A write that was cut short leaves its temporary file, which the next start clears away. A kill between the
    // file and its copy leaves the last save but one kept aside as replaced.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Files::DataFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.find("_replaced_") == std::string::npos) names.push_back(name);
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("ledger.json", "ledger_backup.json", "ledger_saved.json"));
    EXPECT_THAT(ReplacedCounts(), testing::Each(testing::Le(last)));
}

TEST_F(Store, TheStartClearsAwayWhatCutShortWritesOfThePreferencesLeft) {
    Files::SetDataFolder(Files::DataFolder() / "cut_short");
    Files::Write(Files::DataFolder() / "preferences.json.4242.tmp", "{");
    // This name also begins with that of the preferences but isn't a temporary one, so the
    // clearing has to leave it.
    Files::Write(Files::DataFolder() / "preferences.json.backup", "{}");
    Preferences::Set("language", "de");
    EXPECT_EQ(Preferences::Get("language"), "de");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Files::DataFolder())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("preferences.json", "preferences.json.backup"));
}

}  // namespace

}  // namespace Brennik::Tolvik
