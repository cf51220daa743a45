#include "menus/tabs.h"

#include "common/dynamic_content.h"
#include "common/event_hubs.h"
#include "menus/navigation/ui_facade.h"
#include "progression/player_progress.h"
#include "progression/shop/shop_service.h"

namespace Brennik::Tolvik {

bool EarnedMenuSection::ValidateLocked() const {
    return progress->StarsTotal() < DynamicContent::StarsNeededForFreedom;
}

void MenuSectionSponkler::Build() {
    sections = {
        std::make_shared<MenuSectionStub>(Section::SponklerProfile),
        std::make_shared<MenuSectionStub>(Section::SponklerCharacters),
        std::make_shared<MenuSectionStub>(Section::SponklerIdleBonus),
    };
}

void MenuSectionArmory::Build() { sections = {std::make_shared<MenuSectionStub>(Section::Guns)}; }

void MenuSectionAchievements::Build() {
    sections = {
        std::make_shared<MenuSectionStub>(Section::AchievementsTrophies),
        std::make_shared<MenuSectionStub>(Section::AchievementsCrowns),
        std::make_shared<MenuSectionStub>(Section::AchievementsRank),
    };
}

void MenuSectionShop::Refresh() { ShopLocator::Service()->Open(ShopSection::Coins); }

void MenuSectionShop::Visibility(bool value) {
    UIEvents::OnShopVisibilityChanged.RemoveAll(this);
    if (!value) return;
    UIEvents::OnShopVisibilityChanged.Add(this, [](bool isOpen) {
        if (!isOpen) UIFacade::NavigateBack(UIMode::None);
    });
}

void MenuSectionSettings::Build() {
    sections = {
        std::make_shared<MenuSectionStub>(Section::SettingsProfile),
        std::make_shared<MenuSectionStub>(Section::SettingsQuality),
        std::make_shared<MenuSectionStub>(Section::SettingsLanguage),
        std::make_shared<MenuSectionStub>(Section::SettingsMisc),
    };
}

}  // namespace Brennik::Tolvik
