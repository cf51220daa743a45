/*
 * Plays the collection pages and popups of the real game by script. Each test strings together
 * button presses and expectations, some after writing a save of their own, and the game itself
 * reports what doesn't hold.
 */
#include "menus/menu_playtest.h"

namespace Brennik {
namespace {

using CollectionMenus = MenuPlaytest;

TEST_F(CollectionMenus, BrowsingSelectsASkinAndEachGunHasItsHint) {
    // Previous goes from the first skin round to the fourth and last, so three times Next passes 0
    // and 1 and ends at 2, the number saved.
    Play(Taps({"Armory"}) + Expect("1 of 10") + Taps({"Previous"}) + Expect("4 / 4") + Taps({"Next", "Next", "Next"}) +
         Taps({"Revolver"}) + Expect("Six quick shots") + Taps({"Flintlock"}) + Expect("Earn it in level") +
         Taps({"Coming soon"}) + Expect("mould") + Taps({"Achievements"}) + "expect not text \"mould\"\n");
    EXPECT_EQ(Saved("collectables", "selectedWeaponSkin"), "2");
}

TEST_F(CollectionMenus, AwardsAndRankShowTheSave) {
    // A goal gets what the ones before it leave over: 3 crowns fill 1 / 1, the other 2 give 2 / 5,
    // and nothing remains for 0 / 100.
    StartWith(R"("collectables": {"crowns": 3, "trophies": 6}, "profile": {"seenRank": 10})");
    Play(Taps({"Achievements"}) + Expect("3 / 3") + Expect("2 / 5") + Taps({"AchievementsCrowns"}) + Expect("1 / 1") +
         Expect("2 / 5") + Expect("0 / 100") + Taps({"AchievementsRank"}) + Expect("Top 2%") +
         Expect("Wobbling Legend"));
}

TEST_F(CollectionMenus, TheBackKeyClosesAPopupWithoutPuttingTheGameAway) {
    StartWith(R"("consumables": {"coins": 250})");
    // Waits for the popup first, as the key has to meet it open.
    const std::string back = "until text \"to continue\" within 8\nkey Escape\nwait 1\n";
    Play(Taps({"Info"}) + back + Taps({"Sponkler", "Purchase"}) + back + Taps({"SponklerCharacters"}) +
         "expect not log \"sent to the background\"\n");
}

TEST_F(CollectionMenus, EveryTextFitsInEveryLanguage) {
    // Everybody is owned, so that each name and story comes up.
    StartWith(R"("profile": {"name": "WWWWWWWWWWWWWWWWWWWWWWWW", "seenRank": 9},
                 "collectables": {"unlockedSponklers": [0,1,2,3,4,5,6,7,8,9,10,11,14,15,16,17,18,19,20,21,22,23]})");
    std::string tour;
    // Checks after each single step, because a later page would no longer show the overflow of an
    // earlier one.
    const auto visit = [&](std::string_view button) { tour += Taps({button}) + "expect not overflow\n"; };
    for (const char* button : {"SettingsProfile", "SettingsQuality", "SettingsMisc", "Achievements",
                               "AchievementsCrowns", "AchievementsRank", "Armory", "Next", "Next", "Next", "Sponkler",
                               "SponklerCharacters", "SponklerIdleBonus", "SponklerProfile"}) {
        visit(button);
    }
    // As many steps as there are owned characters, so the tour comes round to each of them.
    for (int i = 0; i < 22; ++i) visit("Next");
    Play(Taps({"Settings", "SettingsLanguage"}) + tour + "expect not button \"Purchase\"\n", {"--size", "2436x1125"});
    // German goes last, since the language is kept in the folder that both runs share.
    Play(Taps({"Settings", "SettingsLanguage", "Deutsch"}) + tour, {"--size", "2436x1125"});
}

}  // namespace
}  // namespace Brennik
