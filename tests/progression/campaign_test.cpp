/*
 * Plays through small campaigns written as text and checks which cards, arenas, weapons and
 * deadlines the revealed stars give. A test boots a campaign against a progress record, wins stars
 * on the current level and refreshes the campaign; it may then complete the level, or save and
 * restart with edited text. Later tests follow levels that stand in for resources loaded on the
 * way, and run CheckCampaign over texts with a rule broken in each.
 */
#include <gmock/gmock.h>

#include "engine/core/strings.h"
#include "engine/scene/world.h"
#include "progression/campaign/campaign_rules.h"
#include "progression/campaign_fixture.h"
#include "progression/player_progress_storage.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Campaign : public WorldTest {
protected:
    // Loading may take several frames, so the world runs until the routine ends. A failed
    // assertion here leaves only Boot, not the test that called it.
    void Boot(std::string_view yaml = SmallCampaign) {
        campaign = LoadTestCampaign(yaml);
        progress.Validate();
        const RoutineHandle loading = Start(campaign->LoadSequence(&progress));
        ASSERT_TRUE(RunUntil([&] { return !loading.IsRunning(); }));
    }

    // The reset drops the registered content, which Boot then adds again. The same progress object
    // is used on both sides.
    void Restart(std::string_view yaml = SmallCampaign) {
        progress.Save();
        World::Reset();
        Boot(yaml);
    }

    // The argument is the level's new total, not an addition. Modes are filled in order, each up
    // to its own limit: from nothing, 8 gives the cup its 6 and the rematch the remaining 2.
    void WinAndReveal(int stars) {
        const auto level = progress.CurrentLevel();
        for (const auto& mode : level->GameModes().All()) {
            mode->CollectStars(std::min(mode->StarsRemaining(), stars - level->StarsCollected()));
        }
        level->UpdateStarsSeen(stars);
        campaign->Refresh(*level);
    }

    void LevelUp() {
        progress.CurrentLevel()->Complete();
        progress.ValidateLevels(campaign->Levels());
    }

    // Takes the arenas off the list as it names them, so a second call goes on where this one
    // stopped.
    std::string NextArenas(int count) {
        std::string names;
        while (count-- > 0) names += campaign->GetArenaList().GetAndComsumeFirst().Name();
        return names;
    }

    PlayerProgressStorage progress;
    Ref<Unlockables> campaign;
};

// LobsterJim sits at star 7 and the timer at 8, so 6 stars must not log the unhandled unlock and 8
// must. Revealing 8 twice checks that nothing is granted again. Arena C from star 2 comes ahead of
// A and B from star 0.
TEST_F(Campaign, RevealedStarsUnlockOnceAndTheNewestComeFirst) {
    Boot();
    EXPECT_EQ(progress.CurrentLevel()->UnlockedGameModes(), 1);
    WinAndReveal(6);
    EXPECT_FALSE(HasLogged("Unhandled unlock"));
    WinAndReveal(8);
    WinAndReveal(8);
    EXPECT_TRUE(HasLogged("Unhandled unlock: LobsterJim"));  // the star bar's to give, not the campaign's
    EXPECT_EQ(progress.CurrentLevel()->UnlockedGameModes(), 2);
    EXPECT_EQ(progress.CurrentLevel()->Deadline(), WallClock::Now() + 2 * WallClock::TicksPerHour);
    EXPECT_EQ(NextArenas(3), "CAB");

    LevelUp();
    WinAndReveal(4);
    EXPECT_EQ(NextArenas(1), "D");
    EXPECT_EQ(campaign->GetRandomWeapon()->GetWeaponName(), WeaponName::Shotgun);
    EXPECT_EQ(campaign->GetLevelWhereWeaponIsUnlocked(WeaponName::Shotgun), 2);
    EXPECT_EQ(campaign->GetLevelWhereWeaponIsUnlocked(WeaponName::Wand), -1);
}

// Level 2 is open with no stars seen, so the shotgun at its star 1 isn't owned yet. C must still
// lead the arenas, but A and B share a star and may return in either order.
TEST_F(Campaign, ARestartWorksOutWhatWasUnlocked) {
    Boot();
    WinAndReveal(8);
    const int64_t deadline = progress.CurrentLevel()->Deadline();
    LevelUp();
    Restart();
    EXPECT_EQ(progress.CurrentLevel()->Identifier(), 2);
    EXPECT_EQ(progress.GetLevelProgress(1)->Deadline(), deadline);
    EXPECT_EQ(campaign->GetWeapons().size(), 1u);
    EXPECT_THAT(NextArenas(3), testing::AnyOf("CAB", "CBA"));
}

// No stars are won here, so level 2 is completed by force and counts all its 9 stars as seen.
// Completing the third leaves nothing to move on to, so it stays current.
TEST_F(Campaign, TheLastLevelOpensAgainAndAForcedOneGetsItsStars) {
    Boot();
    for (int level = 0; level < 3; ++level) LevelUp();
    EXPECT_TRUE(HasLogged("Level 02 is force completed"));
    EXPECT_EQ(progress.GetLevelProgress(2)->StarsSeen(), 9);
    EXPECT_EQ(progress.CurrentLevel()->Identifier(), 3);
    EXPECT_EQ(progress.RemainingLevels(), 1);
}

TEST_F(Campaign, RecordsFollowCardsThatWereMovedCutOrRemoved) {
    Boot();
    // Nine stars make 6 in the cup and 3 in the rematch. The edit renames the cup, whose stars go
    // with it, and cuts the rematch to 2, so the stars seen also drop from 9 to 2.
    WinAndReveal(9);
    std::string changed =
        ReplaceAll(std::string(SmallCampaign), "identifier: cup, stars: 6", "identifier: new, stars: 6");
    Restart(ReplaceAll(changed, "rematch, stars: 4", "rematch, stars: 2"));
    const auto& modes = progress.CurrentLevel()->GameModes().All();
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0]->Identifier(), "new");
    EXPECT_EQ(modes[1]->StarsCollected(), 2);
    EXPECT_EQ(progress.CurrentLevel()->StarsSeen(), 2);
}

constexpr std::string_view ProxyCampaign = R"(
type: Unlockables
levels: [{type: SponklerLevelAssetProxy, identifier: 98}, {type: SponklerLevelAssetProxy, identifier: 99}]
)";

TEST_F(Campaign, ALevelThatFailsToLoadKeepsItsStars) {
    Files::Write(
        Files::DataFolder() / (progress.Key() + ".json"),
        R"({"levels":[{"level":98,"starsSeen":3,"gameModes":{"modes":[{"identifier":"cup","starsCollected":4}]}}]})");
    Boot(ProxyCampaign);
    EXPECT_FALSE(TakeFailures().empty());
    // A second storage reads what reached the disk: the stars survive although the failed level
    // can't say which modes it has.
    PlayerProgressStorage saved;
    EXPECT_EQ(saved.StarsTotal(), 4);
    EXPECT_EQ(saved.CurrentLevel()->StarsSeen(), 3);
}

TEST_F(Campaign, ALevelAddedAfterAllWereCompletedIsLoadedAtOnce) {
    Files::Write(Files::DataFolder() / (progress.Key() + ".json"), R"({"levels":[{"level":1,"isCompleted":true}]})");
    const std::string level = "{type: SponklerLevelAsset, modes: [{type: SponklerTournamentAsset, identifier: cup}]}";
    Content::AddText("resources/Level 01", level);
    Content::AddText("resources/Level 02", level);
    Boot(ReplaceAll(ReplaceAll(std::string(ProxyCampaign), "98", "1"), "99", "2"));
    EXPECT_EQ(progress.CurrentLevel()->Identifier(), 2);
    EXPECT_EQ(progress.CurrentLevel()->StarsTotal(), 50);
}

TEST_F(Campaign, TheGamesLastLevelsAreReadOnlyOnTheWayToThem) {
    const auto game = LoadAsset<Unlockables>("campaign/campaign");
    const Ref<SponklerLevelAsset> last = game->Levels().back();
    ASSERT_FALSE(last->IsLoaded());
    EXPECT_EQ(last.As<SponklerLevelAssetProxy>()->ResourceName(), "Level 10");
    const auto preload = [&](int identifier) {
        const RoutineHandle loading = Start(game->PreloadLevels(identifier));
        ASSERT_TRUE(RunUntil([&] { return !loading.IsRunning(); }));
    };
    // Level 9 sits at index 8, and loading up to it must leave the tenth alone. A number beyond
    // the end, 99, loads the last level too.
    preload(9);
    EXPECT_TRUE(game->Levels()[8]->IsLoaded());
    EXPECT_FALSE(last->IsLoaded());
    preload(99);
    EXPECT_EQ(last->Unlocks().size(), LoadResource<SponklerLevelAsset>("Level 10")->Unlocks().size());
    EXPECT_GT(last->GameModeCount(), 0);
}

TEST_F(Campaign, TheCheckNamesTheLevelAndTheRule) {
    // Starts from a fresh world, so one edit can't leak into the next. The campaign is loaded
    // before the armory because LoadTestCampaign is what registers test/armory.
    const auto check = [](std::string_view from, std::string_view to) {
        World::Reset();
        const Ref<Unlockables> edited = LoadTestCampaign(ReplaceAll(std::string(SmallCampaign), from, to));
        return CheckCampaign(*edited, *LoadAsset<Armory>("test/armory"));
    };
    EXPECT_THAT(check("cup", "cup"), ElementsAre());

    const struct {
        std::string_view from, to, mistake;
    } cases[] = {
        {"identifier: 3", "identifier: 4", "level 3: its identifier"},
        {"cup, stars: 9", "cup, stars: 8", "level 2: totalStars must be 8"},
        {"identifier: rematch", "identifier: cup", "level 1: each game mode needs an identifier"},
        {"- [0, test/card] # the only card", "", "level 2: it needs one game-mode unlock"},
        {"cup, stars: 6", "cup, stars: 2", "level 1: the card at star 3 is out of reach"},
        {"[7, test/lobster]", "[3, test/lobster]", "level 1: star 3 holds more than one"},
        {"[7, test/lobster]", "[11, test/lobster]", "level 1: star 11 is off the star bar"},
        {"[7, test/lobster]", "[0, test/lobster]", "level 1: a Sponkler at star 0"},
        {"[9, test/trophy]", "[8, test/trophy]", "level 2: its last star"},
        {"[5, test/timer]", "[5, test/coins]", "level 2: it needs one Timer"},
        {"[8, test/timer]", "[1, test/timer]", "level 1: the GameModeSkillshot behind the Timer"},
        {"test/second_gun, test/coins", "test/second_gun", "level 2: the bundle at star 1 must have two"},
        {"test/second_gun, test/coins", "test/second_gun, test/trophy", "level 2: a bundle can't hold a Trophy"},
        {"[0, test/first_gun]", "[1, test/first_gun]", "level 1: it needs a Weapon and an Arena"},
        {"[2, {extends", "[4, {extends", "level 1: it needs an unlock at star 1 or 2"},
        {"thumbnails: [icons/hat]", "", "level 2: it needs a thumbnail"},
        {"test/lobster", "test/coins", "must grant LobsterJim"},
        {"test/second_gun", "test/first_gun", "each weapon once"},
    };
    // One edit may break several rules, so the list need only contain the named mistake. With the
    // cup cut to 2 stars, level 1's total is wrong as well, but the case is about the card at star
    // 3: the first mode alone can no longer reach it.
    for (const auto& [from, to, mistake] : cases) {
        EXPECT_THAT(check(from, to), testing::Contains(HasSubstr(std::string(mistake))));
    }
}

TEST_F(Campaign, ALevelLoadedOnTheWayIsCheckedWholeAndMustAgreeWithWhatStandsInForIt) {
    // The small campaign's last level, which a stand-in replaces.
    const std::string_view Third =
        SmallCampaign.substr(SmallCampaign.find("  - type: SponklerLevelAsset\n    identifier: 3"));
    const std::string wholeThird =
        "{type: SponklerLevelAsset, identifier: 3, totalStars: 5, thumbnails: [icons/star], "
        "modes: [{type: SponklerTournamentAsset, identifier: cup, stars: 5}], "
        "unlocks: [[0, test/card], [5, test/trophy]]}";
    const auto check = [&](std::string_view standIn, std::string_view resource) {
        World::Reset();
        // An empty resource is left unregistered, which gives the unknown resource case.
        // Registering comes after the reset, which would drop it.
        if (!resource.empty()) Content::AddText("resources/Level 03", std::string(resource));
        const Ref<Unlockables> edited = LoadTestCampaign(ReplaceAll(std::string(SmallCampaign), Third, standIn));
        return CheckCampaign(*edited, *LoadAsset<Armory>("test/armory"));
    };
    // Repeats the identifier, total and thumbnails of the level it replaces, and these must agree
    // with the resource. The last two cases below edit only the resource, so their mistakes show
    // only if the check looks inside it.
    const std::string standIn =
        "  - {type: SponklerLevelAssetProxy, identifier: 3, totalStars: 5, thumbnails: [icons/star]}\n";
    EXPECT_THAT(check(standIn, wholeThird), ElementsAre());

    const struct {
        std::string standIn, resource, mistake;
    } cases[] = {
        {ReplaceAll(standIn, "totalStars: 5", "totalStars: 6"), wholeThird, "level 3: its identifier, totalStars"},
        {ReplaceAll(standIn, "icons/star", "icons/hat"), wholeThird, "those of 'Level 03'"},
        {standIn, "", "level 3: unknown resource 'Level 03'"},
        {standIn, ReplaceAll(wholeThird, "[0, test/card], ", ""), "level 3: it needs one game-mode unlock"},
        {standIn, ReplaceAll(wholeThird, "[0, test/card]", "[0, test/card], [1, test/second_gun]"),
         "level 3: a level loaded on the way can't unlock a weapon"},
    };
    for (const auto& [edited, resource, mistake] : cases) {
        EXPECT_THAT(check(edited, resource), testing::Contains(HasSubstr(mistake))) << edited << resource;
    }
}

}  // namespace

}  // namespace Brennik::Tolvik
