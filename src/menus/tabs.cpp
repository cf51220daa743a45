/*
 * Fills the menu's tabs with their screens. Building a tab creates its presenters and hands them
 * the progress or services they need, while the shop tab has no screens of its own: it opens the
 * shop through its service and watches an event to learn when that closes. All the tabs here share
 * one lock, which compares the player's stars with a set number.
 */
#include "menus/tabs.h"

#include "common/dynamic_content.h"
#include "common/event_hubs.h"
#include "menus/achievements/awards.h"
#include "menus/achievements/rank.h"
#include "menus/armory/guns.h"
#include "menus/characters/character_grid.h"
#include "menus/characters/character_profile.h"
#include "menus/characters/idle_bonus.h"
#include "menus/navigation/ui_facade.h"
#include "menus/settings/language.h"
#include "menus/settings/misc.h"
#include "menus/settings/privacy.h"
#include "menus/settings/profile.h"
#include "menus/settings/quality.h"
#include "progression/player_progress.h"
#include "progression/shop/shop_service.h"

namespace Brennik::Tolvik {

bool EarnedMenuSection::ValidateLocked() const {
    // Reaching the number is enough: if it were 3, 2 stars would keep the tab locked and 3 would
    // open it.
    return progress->StarsTotal() < DynamicContent::StarsNeededForFreedom;
}

void MenuSectionSponkler::Build() {
    // Replaces the list, so building again adds no duplicates.
    sections = {
        std::make_shared<MenuSectionSponklerProfilePresenter>(progress),
        std::make_shared<MenuSectionSponklerCharactersPresenter>(progress),
        std::make_shared<MenuSectionIdleBonusPresenter>(progress),
    };
}

void MenuSectionArmory::Build() {
    sections = {std::make_shared<MenuSectionGunsPresenter>(progress, unlockables, armory)};
}

void MenuSectionAchievements::Build() {
    sections = {
        std::make_shared<MenuSectionAchievementTrophyPresenter>(progress),
        std::make_shared<MenuSectionAchievementCrownPresenter>(progress),
        std::make_shared<MenuSectionAchievementRankPresenter>(progress),
    };
}

void MenuSectionShop::Refresh() { ShopLocator::Service()->Open(ShopSection::Coins); }

void MenuSectionShop::Visibility(bool value) {
    // Removed first in both cases, so showing the tab twice leaves one handler and hiding it
    // leaves none.
    UIEvents::OnShopVisibilityChanged.RemoveAll(this);
    if (!value) return;
    UIEvents::OnShopVisibilityChanged.Add(this, [](bool isOpen) {
        // The event also reports opening, which must not navigate.
        if (!isOpen) UIFacade::NavigateBack(UIMode::None);
    });
}

void MenuSectionSettings::Build() {
    sections = {
        std::make_shared<MenuSectionSettingsProfilePresenter>(progress, unlockables),
        std::make_shared<MenuSectionSettingsQualityPresenter>(progress, quality),
        std::make_shared<MenuSectionSettingsLanguagePresenter>(),
        std::make_shared<MenuSectionSettingsMiscPresenter>(progress),
        std::make_shared<MenuSectionSettingsPrivacyPresenter>(progress),
    };
}

}  // namespace Brennik::Tolvik
