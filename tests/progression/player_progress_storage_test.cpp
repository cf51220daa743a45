/*
 * Checks the player's saved progress on a real folder: the exact text of a save, what is kept of a
 * damaged one, and which copy it is taken back from. A start validates the record and runs the
 * campaign's load sequence over it; a save keeps a "_saved" copy beside the main file, and a
 * "_backup" lags behind both. Tests damage, remove or lock these files between starts and compare
 * coins, stars and files afterwards. The rest covers rewards, the daily claim, buckets, the roster
 * and save spots. Nearly all the sums start from the 200 coins of a new save.
 */
#include "progression/player_progress_storage.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/event_hubs.h"
#include "engine/device/host.h"
#include "progression/campaign_fixture.h"
#include "progression/roster.h"
#include "progression/save_spots.h"
#include "support/another_user.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

using namespace std::chrono_literals;
using enum ConsumableTypes;

class SavedProgress : public WorldTest {
protected:
    // An empty suffix names the main save; "_saved" and "_backup" name the copies that lie beside
    // it.
    static Path SavePath(std::string_view suffix = "") {
        return Files::DataFolder() / fmt::format("PlayerProgressStorage-{}{}.json", Device::Identifier(), suffix);
    }

    /// What every start does.
    std::unique_ptr<PlayerProgressStorage> Boot() {
        auto progress = std::make_unique<PlayerProgressStorage>();
        progress->Validate();
        // The small campaign has its levels written out whole, so loading is expected to finish
        // within Start, with no frames run.
        EXPECT_FALSE(Start(campaign->LoadSequence(progress.get())).IsRunning());
        return progress;
    }

    // Loaded once per test and shared by its starts, even when the data folder changes between
    // them.
    Ref<Unlockables> campaign = LoadTestCampaign();
};

TEST_F(SavedProgress, ANewSaveHasItsKeysInOrder) {
    PlayerProgressStorage progress;
    progress.Validate();
    const auto zeros = [](std::initializer_list<int> keys) {
        std::string rows;
        for (const int key : keys) rows += fmt::format(R"({}{{"key":{},"value":0}})", rows.empty() ? "" : ",", key);
        return rows;
    };
    // The whole text is compared, so a new field, a changed default or another order of keys fails
    // here. The sponkler table starts at -1 and has no rows for 12 and 13. Validation has already
    // counted this start, hence one session.
    EXPECT_EQ(Files::Read(SavePath()),
              R"({"stats":{"health":100.0,"medkit":150.0},)"
              R"("profile":{"name":"YOU","country":"00","color":0,"colorMode":0,"hasUpdatedName":false,)"
              R"("hasUpdatedFlag":false,"pendingRank":false,"seenRank":0},)"
              R"("onboarding":{"state":0,"isFirstBotTournamentCompleted":false,"hints":{"jump":0,"fling":0}},)"
              R"("consumables":{"coins":200,"medkits":0},"levels":[],)"
              R"("idle":{"idleTimeStamp":"","currentStreak":0,"numberOfDailyRewardsClaimed":0,)"
              R"("numberOfWeeklyRewardsClaimed":0,"isDayClaimed":false,"latestClaimedAmount":0},)"
              R"("settings":{"audioMode":1,"quality":-1,"qualityVersion":0,"adsConsent":true},)"
              R"("collectables":{"crowns":0,"trophies":0,"selectedWeaponSkin":0,"selectedSponkler":0,)"
              R"("unlockedWeaponSkins":[0],"unlockedSponklers":[0],"tournamentWinners":[]},)"
              R"("gameplay":{"duelsPlayed":0,"isWaitingForAMonkeyMode":false,"timesPlayedWithWeapon":[)" +
                  zeros({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) + R"(],"timesPlayedAsSponkler":[)" +
                  zeros({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}) +
                  R"(]},"shop":{"purchases":[],"offers":[],"installDate":-1},"sessions":1,"version":")" +
                  Host::Version() + R"(","level":1})");
}

// Doubles of this size are 128 apart, so a trip through one would drop the final 1. The deadline
// equals the time it was set at, which already counts as time up.
TEST_F(SavedProgress, TicksSurviveExactly) {
    constexpr int64_t Ticks = 639'040'680'000'000'001;  // a double can't hold it
    WallClock::Set(Ticks);
    auto progress = Boot();
    progress->CurrentLevel()->SetDeadline(Ticks);
    // Read for its effect: a new save holds -1 here, and the first read puts in the current time.
    progress->Shop()->InstallDate();
    progress->Shop()->ConsumeOffer("+");
    progress->Shop()->RegisterPurchase("gift");
    progress->Save();

    EXPECT_THAT(
        *Files::Read(SavePath()),
        testing::HasSubstr(R"({"level":1,"starsSeen":0,"isCompleted":false,"gameModes":{"modes":[{"identifier":"cup",)"
                           R"("gamesCompleted":0,"gamesFlawless":0,"starsCollected":0,"starsTotal":6},)"));
    EXPECT_THAT(
        *Files::Read(SavePath()),
        testing::HasSubstr(
            R"("purchases":[{"key":"gift","amount":1}],"offers":[{"key":"+","timestamp":639040680000000001}])"));
    RunFrames();
    progress = Boot();
    EXPECT_EQ(progress->CurrentLevel()->Deadline(), Ticks);
    EXPECT_TRUE(progress->CurrentLevel()->IsTimeUp());
    EXPECT_EQ(progress->Shop()->InstallDate(), Ticks);
    EXPECT_EQ(progress->Shop()->GetOfferTime("+"), Ticks);
}

// Text that doesn't parse as a whole is given up, so a cut-off record falls back to 200 coins
// though it began with 77. In a record that does parse, only the bad value is lost or brought into
// range.
TEST_F(SavedProgress, DamagedSavesOpenWithWhatCanBeKept) {
    const std::string coins = R"({"consumables":{"coins":77},)";
    const std::string cup = R"("gameModes":{"modes":[7,null,{"identifier":"cup","starsCollected":)";
    // Numbers are clamped: 1e40 coins become INT_MAX, negative coins 0, and 2147483647 stars the
    // cup's 6. In the last case level 40 is dropped, and the second record of level 1 doesn't undo
    // the first: 4 and 2 stars add up to 6, and level 2 is open.
    const struct {
        std::string text;
        int coins, stars, level;
    } cases[] = {
        {"", 200, 0, 1},
        {"null", 200, 0, 1},
        {"[1,2]", 200, 0, 1},
        {std::string("\xff\0\xfe{", 4), 200, 0, 1},
        {coins + R"("levels":[{"lev)", 200, 0, 1},
        {std::string(200'000, '['), 200, 0, 1},
        {coins + R"("idle":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}", 77, 0, 1},
        {coins + R"("stats":7,"profile":[[]],"levels":{},"idle":null,"shop":"x","sessions":"many","level":[]})", 77, 0,
         1},
        {R"({"consumables":{"coins":"lots","medkits":{}},"profile":{"name":{},"country":12345}})", 200, 0, 1},
        {R"({"consumables":{"coins":1e40},"sessions":99999999999999999999,"stats":{"health":1e300}})", INT_MAX, 0, 1},
        {R"({"consumables":{"coins":-99999999999,"medkits":-3},"stats":{"health":-1},"level":-7,"sessions":-5,)"
         R"("collectables":{"crowns":-2,"trophies":-1},"gameplay":{"duelsPlayed":-4,"timesPlayedWithWeapon":[)"
         R"({"key":1,"value":-9}]},"onboarding":{"hints":{"jump":-1}}})",
         0, 0, 1},
        {coins + R"("collectables":{"selectedSponkler":12,"selectedWeaponSkin":-3,"unlockedSponklers":[99,-1,3,"x"]},)"
                 R"("profile":{"colorMode":9,"seenRank":400},"onboarding":{"state":-2}})",
         77, 0, 1},
        {coins + R"("idle":{"idleTimeStamp":"soon"},"levels":[{"level":1,"deadline":9223372036854775807,)" + cup +
             "2147483647}]}}]}",
         77, 6, 1},
        {coins + R"("levels":[{"level":1,"starsSeen":-5,)" + cup + "-5}]}}]}", 77, 0, 1},
        {coins + R"("levels":[{"level":-99999999999}]})", 77, 0, 1},
        {coins + R"("levels":[{},null,{"level":3,)" + cup + R"(2}]}},{"level":40},{"level":1,"isCompleted":true,)" +
             cup + R"(4}]}},{"level":1}]})",
         77, 6, 2},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.text.substr(0, 150));
        // A folder of its own for each case, so that no copy left by the one before can be taken
        // back in place of the damaged save.
        const TemporaryFolder folder;
        Files::SetDataFolder(folder.GetPath());
        Files::Write(SavePath(), damaged.text);
        const auto progress = Boot();

        EXPECT_EQ(progress->Consumable()->GetValue(Coins), damaged.coins);
        EXPECT_EQ(progress->StarsTotal(), damaged.stars);
        EXPECT_EQ(progress->CurrentLevel()->Identifier(), damaged.level);
        EXPECT_EQ(progress->Data().levels.size(), 3u);
        EXPECT_GT(progress->Sessions(), 0);
        EXPECT_GE(progress->Consumable()->GetValue(Medkits), 0);
        EXPECT_GE(progress->Collectables()->GetValue(CollectableTypes::Crowns), 0);
        EXPECT_GE(progress->Collectables()->GetValue(CollectableTypes::Trophies), 0);
        EXPECT_GE(progress->Gameplay()->DuelsPlayed(), 0);
        EXPECT_GE(progress->Gameplay()->GetTimesPlayedWithWeapon(WeaponName(1)), 0);
        EXPECT_GE(progress->Onboarding()->Hints().jump, 0);
        EXPECT_TRUE(std::isfinite(progress->Stats()->Health()) && progress->Stats()->Health() >= 100);
        EXPECT_LE(progress->CurrentLevel()->Deadline(), SavedTime::Last);
        // Without a readable claim the latest one counts as yesterday's, so today's is there to be
        // claimed.
        EXPECT_EQ(progress->Idle()->GetLatestClaimDate(), SavedTime::Today() - WallClock::TicksPerDay);
        EXPECT_EQ(progress->Collectables()->SelectedSponkler(), Sponkler::Default);
        EXPECT_EQ(progress->Collectables()->SelectedWeaponSkin(), WeaponSkin::Default);
        EXPECT_THAT(progress->Collectables()->UnlockedSponklers(),
                    testing::Each(testing::Truly(Sponklers::IsPlayable)));
        EXPECT_TRUE(IsNamed(progress->Profile()->SeenRank()) && IsNamed(progress->Profile()->GetColorMode()));
        EXPECT_EQ(progress->Profile()->Country(), "00");
        EXPECT_TRUE(campaign->GetRandomWeapon());
        // Read back by a new storage, to show that the repaired value reached the disk as well.
        EXPECT_EQ(PlayerProgressStorage().Consumable()->GetValue(Coins), damaged.coins);
    }
}

/// A value of another kind in place of each one of the record's, and of the first item of each list, one at a time.
std::vector<Node> WithWrongKinds(const Node& node) {
    std::vector<Node> variants;
    if (node.IsMap() || node.IsList()) {
        // The map or list itself goes first, swapped for the other kind; its items then follow
        // through recursion. {"a":1,"b":"x"} gives three variants: an empty list, "seven" in place
        // of 1, and 7 in place of "x". An empty list has no items to visit, and a null gives no
        // variant.
        variants.emplace_back(node.IsMap() ? Node::List() : Node::Map());
        for (int i = 0; i < (node.IsMap() ? node.Size() : std::min(node.Size(), 1)); ++i) {
            for (Node& variant : WithWrongKinds(node.At(i))) {
                variants.push_back(node);
                variants.back().Items()[i] = std::move(variant);
            }
        }
    } else if (!node.IsNull()) {
        variants.emplace_back(node.IsText() ? Node(7) : Node("seven"));
    }
    return variants;
}

/// Null in place of each value of the record, and of the first item of each list, one at a time: but for floats,
/// whose writer gives null for a number that isn't finite.
std::vector<Node> WithNulls(const Node& node) {
    std::vector<Node> variants;
    if (node.IsMap() || node.IsList()) {
        for (int i = 0; i < (node.IsMap() ? node.Size() : std::min(node.Size(), 1)); ++i) {
            const Node& item = node.At(i);
            // Floats are told by their text: 100.0 has a point, 200 has none. So {"a":1,"b":1.5}
            // gives one variant, with a null for "a". The outermost map is never replaced itself,
            // only the values in it.
            const bool isFloat = item.IsNumber() && item.AsText().find_first_of(".eE") != std::string::npos;
            if (!isFloat && !item.IsNull()) {
                variants.push_back(node);
                variants.back().Items()[i] = Node();
            }
            for (Node& variant : WithNulls(item)) {
                variants.push_back(node);
                variants.back().Items()[i] = std::move(variant);
            }
        }
    }
    return variants;
}

TEST_F(SavedProgress, DamageAfterASaveLosesNothingBeforeIt) {
    // The first session, which has no backup yet.
    const auto play = [this] {
        auto progress = Boot();
        progress->Consumable()->Collect(Coins, 9026);
        progress->CurrentLevel()->GameModes().GetGameModeByIndex(0)->CollectStars(4);
        progress->Save();
        return Files::Read(SavePath()).value();
    };
    const std::string saved = play();
    // An empty record and two cut ones, then a whole one padded with spaces beyond the size limit,
    // which must count as damaged although it would parse. The next two loops derive their damage
    // from a real save, so fields added later are covered too.
    std::vector<std::string> damages{"{}", saved.substr(0, saved.size() / 2), saved.substr(0, saved.size() - 1),
                                     saved + std::string(Files::MostRecordBytes, ' ')};
    for (const Node& variant : WithWrongKinds(ParseJson(saved).value())) damages.push_back(ToJsonText(variant));
    for (const Node& variant : WithNulls(ParseJson(saved).value())) damages.push_back(ToJsonText(variant));
    // After the texts, two things that can't be read at all: a pipe, and a link to a device.
    for (int i = 0; i < int(damages.size()) + 2; ++i) {
        const TemporaryFolder folder;
        Files::SetDataFolder(folder.GetPath());
        play();
        // Only the main file goes; the "_saved" copy that play left is what the start must recover
        // from.
        std::filesystem::remove(SavePath());
        // Opening a pipe that nobody writes to would block, and /dev/zero never ends, so the start
        // must notice what they are rather than simply read them.
        if (i == int(damages.size())) {
            ASSERT_EQ(mkfifo(SavePath().c_str(), 0600), 0);
        } else if (i == int(damages.size()) + 1) {
            ASSERT_EQ(symlink("/dev/zero", SavePath().c_str()), 0);
        } else {
            Files::Write(SavePath(), damages[i]);
        }
        SCOPED_TRACE(i < int(damages.size()) ? damages[i].substr(0, 300) : "a pipe or a device");
        const auto progress = Boot();
        EXPECT_EQ(progress->Consumable()->GetValue(Coins), 9226);
        EXPECT_EQ(progress->StarsTotal(), 4);
        // One session from the recovered save and one for this start, which shows that the record
        // was not begun anew.
        EXPECT_EQ(progress->Sessions(), 2);
        // symlink_status doesn't follow links, so a link left in place fails here. The damaged
        // file, whatever its kind, must still exist under its new name.
        EXPECT_TRUE(is_regular_file(symlink_status(SavePath())));
        const Path kept = Files::DataFolder() / ("PlayerProgressStorage-" + Device::Identifier() + "_damaged_1.json");
        EXPECT_TRUE(exists(symlink_status(kept)));
    }
}

// The first play leaves 200 + 1000 coins and the second adds 598. The backup is made at a start,
// so it holds the state before the second play, and it may be used only when the main file and the
// last save are both gone.
TEST_F(SavedProgress, AMissingSaveIsTakenBackFromTheLastSaveAndNoCopyIsEverPoorer) {
    const auto play = [this](int coins) {
        auto progress = Boot();
        progress->Consumable()->Collect(Coins, coins);
        progress->CurrentLevel()->GameModes().GetGameModeByIndex(0)->CollectStars(1);
        progress->Save();
    };
    const auto coinsIn = [&](std::string_view suffix) {
        return ParseJson(Files::Read(SavePath(suffix)).value()).value()["consumables"]["coins"].AsInt();
    };
    enum class Trouble { MainGone, MainAndLastSaveGone, MainDamagedAndTheBackupLooksNewer };
    for (const Trouble trouble :
         {Trouble::MainGone, Trouble::MainAndLastSaveGone, Trouble::MainDamagedAndTheBackupLooksNewer}) {
        SCOPED_TRACE(int(trouble));
        const TemporaryFolder folder;
        Files::SetDataFolder(folder.GetPath());
        play(1000);
        play(598);  // 1,798 coins and 2 stars; the backup has 1,200 and 1
        std::filesystem::remove(SavePath());
        if (trouble == Trouble::MainAndLastSaveGone) std::filesystem::remove(SavePath("_saved"));
        // The newest time stamp must not decide which copy is used: the backup looks an hour newer
        // here, yet the last save with its 1,798 coins has to win.
        if (trouble == Trouble::MainDamagedAndTheBackupLooksNewer) {
            Files::Write(SavePath(), "{\"consumables\":");
            // As a copy, a restore or a syncing tool may leave it.
            std::filesystem::last_write_time(SavePath("_backup"), std::filesystem::file_time_type::clock::now() + 1h);
        }
        const bool isBackupLeft = trouble == Trouble::MainAndLastSaveGone;
        for (int start = 0; start < 2; ++start) {
            const auto progress = Boot();
            EXPECT_EQ(progress->Consumable()->GetValue(Coins), isBackupLeft ? 1200 : 1798);
            EXPECT_EQ(progress->StarsTotal(), isBackupLeft ? 1 : 2);
            EXPECT_EQ(coinsIn(""), isBackupLeft ? 1200 : 1798);
            EXPECT_EQ(coinsIn("_saved"), isBackupLeft ? 1200 : 1798);
            // The start that recovers leaves the backup alone. Only the following one moves it up
            // to 1,798, once the main file has been read whole again.
            EXPECT_EQ(coinsIn("_backup"), isBackupLeft || start == 0 ? 1200 : 1798);
        }
    }
    EXPECT_TRUE(HasLogged(".json is missing: took back PlayerProgressStorage-"));
}

/// What the player would find of a file: where it lives on the disk, its size, time, mode and owner.
auto Footprint(const Path& path) {
    // lstat looks at a link itself, not at its target. The inode gives away a file replaced by an
    // equal one, and a failed call leaves zeros, which match no existing file.
    struct stat status{};
    lstat(path.c_str(), &status);
    return std::tuple(status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_mode,
                      status.st_uid);
}

std::vector<std::string> NamesIn(const Path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory entries come in no particular order, and the lists are compared as they are.
    std::ranges::sort(names);
    return names;
}

TEST_F(SavedProgress, ASaveThatCantBeOpenedIsLeftAsItIsAndComesBackOnceItCan) {
    auto progress = Boot();
    progress->Consumable()->Collect(Coins, 3408);
    progress->Save();
    Boot();  // the file, its last save and its backup are alike
    const std::vector<std::string> suffixes{"", "_saved", "_backup"};
    // With all three files unreadable the game starts on 200 coins; with a readable one left it
    // shows 3608. Saving is held back in each case, even when only a copy can't be read.
    const struct {
        std::vector<std::string> unreadable;
        bool isAnotherUsers;
        int coins;  // while it can't be read
    } cases[] = {
        {suffixes, true, 200},    {suffixes, false, 200},     {{""}, false, 3608},
        {{"_saved"}, true, 3608}, {{"_backup"}, false, 3608},
    };
    for (const auto& unreadable : cases) {
        SCOPED_TRACE(fmt::format("{} files from '{}', {}another user's", unreadable.unreadable.size(),
                                 unreadable.unreadable.front(), unreadable.isAnotherUsers ? "" : "not "));
        // Giving a file to another user takes the administrator's rights, so these cases are
        // skipped without them.
        if (unreadable.isAnotherUsers && !AnotherUser::CanGiveFilesAway()) continue;
        const auto isRefused = [&](const std::string& suffix) {
            return std::ranges::count(unreadable.unreadable, suffix) > 0;
        };
        // As the administrator, the player is the other user, whose files the others are.
        for (const std::string& suffix : suffixes) {
            if (AnotherUser::CanGiveFilesAway() && !(unreadable.isAnotherUsers && isRefused(suffix))) {
                ASSERT_EQ(chown(SavePath(suffix).c_str(), AnotherUser::Id, AnotherUser::Id), 0);
            }
            // Mode 0600 shuts out everyone but the owner, who is someone else; mode 0 refuses the
            // player's own file.
            if (isRefused(suffix)) chmod(SavePath(suffix).c_str(), unreadable.isAnotherUsers ? 0600 : 0);
        }
        std::vector<decltype(Footprint(""))> footprints;
        for (const std::string& suffix : suffixes) footprints.push_back(Footprint(SavePath(suffix)));
        const std::vector<std::string> names = NamesIn(Files::DataFolder());
        std::vector<std::pair<SaveTrouble, std::string>> told;
        PlayerProgressStorage::SavingChanged.Add(
            this, [&](SaveTrouble trouble, const std::string& file) { told.emplace_back(trouble, file); });
        {
            // The start and the save run as the other user for as long as this object lives.
            const AnotherUser other;
            progress = Boot();
            progress->Consumable()->Collect(Coins, 1);
            progress->Save();
        }
        // The handler holds a reference to told, so it has to go before this pass of the loop
        // ends.
        PlayerProgressStorage::SavingChanged.RemoveAll(this);

        EXPECT_EQ(progress->Consumable()->GetValue(Coins), unreadable.coins + 1);
        EXPECT_EQ(progress->Trouble(), SaveTrouble::Unreadable);
        // Told once, with the first unreadable file, although both the start and the save run into
        // the trouble.
        EXPECT_THAT(told, testing::ElementsAre(
                              std::pair(SaveTrouble::Unreadable, SavePath(unreadable.unreadable.front()).string())));
        EXPECT_TRUE(HasLogged("Permission denied"));
        for (size_t i = 0; i < suffixes.size(); ++i) EXPECT_EQ(Footprint(SavePath(suffixes[i])), footprints[i]) << i;
        EXPECT_EQ(NamesIn(Files::DataFolder()), names);

        // Makes the files readable again, for this check and for the next case. The one coin
        // collected meanwhile was never saved, so the total is back at 3608.
        for (const std::string& suffix : suffixes) {
            chown(SavePath(suffix).c_str(), getuid(), getgid());
            chmod(SavePath(suffix).c_str(), 0644);
        }
        progress = Boot();
        EXPECT_EQ(progress->Consumable()->GetValue(Coins), 3608);
        EXPECT_EQ(progress->Trouble(), SaveTrouble::None);
    }
}

TEST_F(SavedProgress, AFolderThatAnotherGameTookIsToldOfOnceAndTheProgressHolds) {
    ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
    auto progress = Boot();
    progress->Consumable()->Collect(Coins, 5);
    progress->Save();
    // The folder is moved away while the game runs, and another game makes one in its place and holds it.
    const TemporaryFolder outside;
    // The claim on the folder follows it to its new place, so the new folder at the old path is
    // free for another to lock.
    const Path moved = outside.GetPath() / "moved";
    std::filesystem::rename(Files::DataFolder(), moved);
    std::filesystem::create_directory(Files::DataFolder());
    // flock locks belong to the open file, not to the process, so a second open within this test
    // can act as the other game.
    const int another = open(Files::DataFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(another, LOCK_EX | LOCK_NB), 0);

    std::vector<SaveTrouble> told;
    PlayerProgressStorage::SavingChanged.Add(this,
                                             [&](SaveTrouble trouble, const std::string&) { told.push_back(trouble); });
    // Two refused saves, but the trouble is told only when it changes. In memory the coins still
    // add up: 200 + 5 + 7 + 11 = 223, while the moved file keeps its 205.
    for (const int coins : {7, 11}) {
        progress->Consumable()->Collect(Coins, coins);
        progress->Save();
    }
    PlayerProgressStorage::SavingChanged.RemoveAll(this);
    close(another);

    EXPECT_EQ(progress->Trouble(), SaveTrouble::Refused);
    EXPECT_THAT(told, testing::ElementsAre(SaveTrouble::Refused));
    EXPECT_TRUE(
        HasLogged(fmt::format("Progress can't be saved in {}: the folder at that path may now be another game's.",
                              Files::DataFolder().string())));
    EXPECT_EQ(progress->Consumable()->GetValue(Coins), 223);
    EXPECT_THAT(NamesIn(Files::DataFolder()), testing::IsEmpty());
    const std::string file = SavePath().filename().string();
    EXPECT_THAT(Files::Read(moved / file).value_or(""), testing::HasSubstr(R"("coins":205,)"));
}

TEST_F(SavedProgress, AResultPaysWhatIsOwedAndWaitsForTheNextSave) {
    const auto progress = Boot();
    std::vector<std::pair<int, int>> changes;
    UIEvents::OnCoinsChanged.Add(this, [&](int from, int to) { changes.emplace_back(from, to); });

    progress->CurrentLevel()->SelectGameMode("rematch");
    GameResultData result;
    result.stars = 3;
    result.crowns = 1;
    result.coinsGameMode = 150;
    result.flawless = true;
    // The game mode has already paid 100 of the 150 coins, so only 50 remain: one change, from 200
    // to 250. The result counts for the selected mode, the rematch at index 1.
    result.Collect(100);
    progress->CollectResult(result);

    EXPECT_THAT(changes, testing::ElementsAre(std::pair(200, 250)));
    EXPECT_EQ(progress->CurrentLevel()->GameModes().GetGameModeByIndex(1)->GamesFlawless(), 1);
    EXPECT_TRUE(HasLogged("stars: 3\n  sponklers: 1\n  skins: 4\n  crowns: 1\n  trophies: 0\n  rank: 0\n  coins: 250"));
    // Collecting changes the record in memory only; a fresh storage still finds no stars on the
    // disk.
    EXPECT_EQ(PlayerProgressStorage().StarsTotal(), 0);

    // No mode has this identifier, so the stars stay at 3 while the crown still counts. The coins
    // stop at the largest int instead of overflowing.
    result.gameModeIdentifier = "gone";
    result.coinsFlawless = INT_MAX;
    progress->CollectResult(result);
    EXPECT_TRUE(
        HasLogged("stars: 3\n  sponklers: 1\n  skins: 4\n  crowns: 2\n  trophies: 0\n  rank: 0\n  coins: 2147483647"));

    // Whatever the tuning made of a reward, collecting it takes nothing away.
    progress->Consumable()->Set(Coins, 9226);
    GameResultData penalty;
    penalty.coinsDuelWins = -1000;
    penalty.coinsGameMode = -100000;
    penalty.crowns = -1;
    progress->CollectResult(penalty);
    EXPECT_EQ(progress->Consumable()->GetValue(Coins), 9226);
    EXPECT_EQ(progress->Collectables()->GetValue(CollectableTypes::Crowns), 2);
}

TEST_F(SavedProgress, AResultsCoinsArePaidOnceHoweverOftenItIsCollected) {
    const auto progress = Boot();
    std::vector<std::pair<int, int>> changes;
    UIEvents::OnCoinsChanged.Add(this, [&](int from, int to) { changes.emplace_back(from, to); });

    GameResultData result;
    result.crowns = 1;
    result.coinsGameMode = 120;
    result.coinsSponkler = 40;
    result.coinsDuelWins = 12;
    result.coinsAllStars = 100;
    result.coinsFlawless = 30;
    // The parts add up to 302, of which 150 are paid here, leaving 152 and a total of 352.
    // Collecting marks the result itself as paid, and a copy carries the mark along, so the later
    // calls pay nothing.
    result.Collect(150);  // paid by the game mode as it went
    progress->CollectResult(result);
    EXPECT_EQ(result.Coins(), 0);
    GameResultData copy = result;
    progress->CollectResult(copy);
    progress->CollectResult(result);

    EXPECT_THAT(changes, testing::ElementsAre(std::pair(200, 352)));
    EXPECT_EQ(progress->Consumable()->GetValue(Coins), 352);
}

TEST_F(SavedProgress, ValidationRepairsTheProfileAndThePlayTables) {
    // The name is trimmed, its inner blanks become one space and the $ goes. The table comes back
    // in key order with the missing rows filled in at 0, so key 1 appears before the stored key 2.
    Files::Write(SavePath(), R"({"profile":{"name":"  Big \t Jo$ ","country":"S"},"sessions":4,"version":"0.9",)"
                             R"("gameplay":{"timesPlayedAsSponkler":[{"key":5,"value":3},{"key":2,"value":7}]}})");
    const auto progress = Boot();
    progress->Gameplay()->IncrementTimesPlayedAsSponkler(Sponkler::Witch);
    EXPECT_EQ(progress->Profile()->Name(), "Big Jo");
    EXPECT_EQ(progress->Sessions(), 5);
    EXPECT_TRUE(HasLogged("ValidateVersionUpgrade: 0.9 -> "));
    EXPECT_EQ(progress->Gameplay()->GetTimesPlayedAsSponkler(Sponkler::Witch), 1);
    EXPECT_THAT(*Files::Read(SavePath()), testing::HasSubstr(R"({"key":1,"value":0},{"key":2,"value":7},{"key":3,)"));
}

TEST_F(SavedProgress, TheIdleBonusFollowsTheCalendar) {
    const struct {
        int daysLater;
        bool missed, available, pending;
    } cases[] = {{0, false, false, false}, {1, false, true, true}, {2, true, false, true}, {-1, false, true, false}};
    const int64_t evening = *WallClock::Parse("2026-03-01T23:59:00");
    for (const auto& [daysLater, missed, available, pending] : cases) {
        WallClock::Set(evening);
        IdleProgressData idle;
        idle.Claim();
        // Claimed at 23:59, checked at 00:59 on the day given. One day later is thus a single hour
        // after the claim, yet a new claim is ready, since dates count and not elapsed hours. With
        // the clock set back a day a claim is available, but no bonus is pending.
        WallClock::Set(evening + daysLater * WallClock::TicksPerDay - 23 * WallClock::TicksPerHour);
        IdleRefreshMode mode;
        mode.Refresh(idle.GetLatestClaimDate());
        EXPECT_EQ(std::tuple(mode.IsClaimMissed(), mode.IsClaimAvailable(), idle.IsBonusPending()),
                  std::tuple(missed, available, pending))
            << daysLater;
    }
}

TEST_F(SavedProgress, CrownsAndTrophiesFillTheirBucketsInOrder) {
    using Collectables = CollectablesProgressData;
    for (const auto& [amount, index] : {std::pair(0, 0), {1, 1}, {3, 1}, {6, 2}, {216, 7}, {217, 8}}) {
        EXPECT_EQ(Collectables::GetCrownIndexByAmount(amount), index) << amount;
    }
    // The buckets hold 1, 3, 5 and 8, and the index is that of the last full one: 4 fills two and
    // gives 1, 2 fills only the first and gives 0, none gives -1. All four are full at 17, and one
    // more gives 4.
    for (const auto& [amount, index] : {std::pair(0, -1), {2, 0}, {4, 1}, {17, 3}, {18, 4}}) {
        EXPECT_EQ(Collectables::GetTrophyIndexByAmount(amount), index) << amount;
    }
    // Each row is the index, the filled part and the size: 6 is 1 + 3 + 2, which leaves the third
    // bucket at 2 of 5 and the last one empty.
    EXPECT_EQ(FillBuckets(Collectables::TrophyBuckets, 6),
              (std::vector<BucketProgress>{{0, 1, 1}, {1, 3, 3}, {2, 2, 5}, {3, 0, 8}}));
}

TEST_F(SavedProgress, TheRosterPricesAndStepsThroughWhatIsOwned) {
    PlayerProgressStorage progress;
    SponklerCharacterProgressHandler roster(progress.Collectables(), progress.Profile());
    EXPECT_EQ(std::pair(roster.Previous(), roster.Next()), std::pair(Sponkler::Default, Sponkler::Default));
    EXPECT_EQ(roster.Unlockable().size(), 19u);

    roster.Unlock(Sponkler::Dragon);
    roster.Unlock(Sponkler::Chicken);
    EXPECT_EQ(roster.AccumulatedPrice(), 325);
    EXPECT_EQ(std::pair(roster.Previous(), roster.Next()), std::pair(Sponkler::Dragon, Sponkler::Default));
    // The Witch has not been unlocked, but stepping away from her must still land on owned ones.
    roster.Select(Sponkler::Witch);
    EXPECT_EQ(std::pair(roster.Previous(), roster.Next()), std::pair(Sponkler::Chicken, Sponkler::Default));

    for (const Sponkler sponkler : roster.Unlockable()) roster.Unlock(sponkler);
    // With nothing left to unlock, Default stands for no choice.
    EXPECT_EQ(roster.GetRandomUnlockable(), Sponkler::Default);
}

TEST_F(SavedProgress, ASaveSpotRestoresItsStateAndGarbageWritesNothing) {
    const auto progress = Boot();
    const auto original = Files::Read(SavePath());
    SaveSpotStateAsset spot;
    spot.LoadState();
    EXPECT_TRUE(spot.Data().starts_with("{\n    \"")) << "a person reads and edits it";
    progress->Consumable()->Consume(Coins, 300);
    progress->Save();
    // The indented text held by the spot must be written back in the save's own compact form, byte
    // for byte what was there before the coins were spent.
    spot.SaveState();
    EXPECT_EQ(Files::Read(SavePath()), original);

    // Besides broken text, a list and a bare number are refused: both are valid JSON, but not a
    // record, and the save must stay as it was.
    for (const char* garbage : {"", "{\"level\":", "[]", "7"}) {
        spot.SetData(garbage);
        spot.SaveState();
        EXPECT_EQ(Files::Read(SavePath()), original) << garbage;
    }
}

}  // namespace

}  // namespace Brennik::Tolvik
