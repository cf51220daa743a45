/*
 * Supplies a small campaign as YAML text and loads it from memory, so that tests of levels,
 * unlocks and saved progress can rely on known numbers. The campaign refers to its cards, weapons,
 * arenas and coins by name; LoadTestCampaign registers a tiny asset under each of those names,
 * then the campaign itself, and loads it. Tests pass an edited copy of the text to break one rule
 * or to change a level between two starts.
 */
#pragma once

#include "engine/scene/content.h"
#include "progression/campaign/unlockables.h"

namespace Brennik::Tolvik {

/// Three small levels that keep every rule, with two weapons and the arenas A to D.
inline constexpr std::string_view SmallCampaign = R"(
type: Unlockables
levels:
  - type: SponklerLevelAsset
    identifier: 1
    totalStars: 10
    modes:
      - {type: SponklerTournamentAsset, identifier: cup, stars: 6}
      - {type: SponklerTournamentAsset, identifier: rematch, stars: 4}
    unlocks:
      - [0, test/card]
      - [0, test/first_gun]
      - [0, {extends: test/arenas, value: [{name: A}, {name: B}]}]
      - [2, {extends: test/arenas, value: [{name: C}]}]
      - [3, test/card]
      - [7, test/lobster]
      - [8, test/timer]
      - [10, test/trophy]
  - type: SponklerLevelAsset
    identifier: 2
    totalStars: 9
    thumbnails: [icons/hat]
    modes: [{type: SponklerTournamentAsset, identifier: cup, stars: 9}]
    unlocks:
      - [0, test/card] # the only card
      - [1, {type: SponklerUnlockableBundleAsset, thumbnail: icons/gift, assets: [test/second_gun, test/coins]}]
      - [4, {extends: test/arenas, value: [{name: D}]}]
      - [5, test/timer]
      - [9, test/trophy]
  - type: SponklerLevelAsset
    identifier: 3
    totalStars: 5
    thumbnails: [icons/star]
    modes: [{type: SponklerTournamentAsset, identifier: cup, stars: 5}]
    unlocks: [[0, test/card], [5, test/trophy]]
)";

inline Ref<Unlockables> LoadTestCampaign(std::string_view yaml = SmallCampaign) {
    // Fills the type and the remaining fields into one template: unlock("coins", "Coin", "value:
    // 50") registers test/coins as a SponklerUnlockableCoinAsset with the thumbnail icons/star and
    // the value 50. The doubled braces come out as single ones.
    const auto unlock = [](std::string name, std::string_view type, std::string_view fields = "name: unlock") {
        Content::AddText("test/" + name,
                         fmt::format("{{type: SponklerUnlockable{}Asset, thumbnail: icons/star, {}}}", type, fields));
    };
    unlock("card", "GameMode");
    unlock("arenas", "Arena", "localizationPath: Levels/Level/Title");
    unlock("first_gun", "Weapon", "value: test/revolver");
    unlock("second_gun", "Weapon", "value: test/shotgun");
    unlock("lobster", "Sponkler", "value: LobsterJim");
    unlock("coins", "Coin", "value: 50");
    unlock("timer", "Misc", "unlockableType: Timer");
    unlock("trophy", "Misc", "unlockableType: Trophy");
    Content::AddText("test/revolver", "{type: WeaponCase, weapons: [{type: WeaponItem, weaponName: Revolver}]}");
    Content::AddText("test/shotgun", "{type: WeaponCase, weapons: [{type: WeaponItem, weaponName: Shotgun}]}");
    // The campaign text never names the armory; tests load it by this name to hand it to
    // CheckCampaign.
    Content::AddText("test/armory", "{type: Armory, weapons: [test/revolver, test/shotgun]}");
    Content::AddText("test/campaign", std::string(yaml));
    return LoadAsset<Unlockables>("test/campaign");
}

}  // namespace Brennik::Tolvik
