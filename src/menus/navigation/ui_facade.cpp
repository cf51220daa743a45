/*
 * Joins the menu's controllers through events and holds the state they share in one `Menu`, made
 * on first use. A request to the navigator passes through `OnNavigate` to the tab bar, whose event
 * makes `OnTabSelected` fill the sub-tab bar, whose event in turn makes `OnScreenSelected` fill
 * the content area. These handlers use the controllers unchecked, so they are subscribed only in
 * `Initialize`, once the controllers exist. Modes are separate from this path: they decide which
 * parts are visible, not which section is chosen.
 */
#include "menus/navigation/ui_facade.h"

#include <deque>
#include <map>

#include "framework/services/locator.h"
#include "menus/navigation/content_area.h"
#include "menus/navigation/sub_tab_bar.h"
#include "menus/navigation/tab_bar.h"
#include "menus/rewards/reward_presenter.h"
#include "menus/shop/shop_shortcut.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik::UIFacade {

namespace {

/// The menu's three parts, from `Rebuild` to `Dispose`.
struct Controllers : Tracked {
    MainMenuController mainMenu;
    SubMenuController subMenu;
    MainContentController content;
};

struct Menu {
    std::optional<Controllers> controllers;
    std::optional<ShopShortcutPresenter> shopShortcut;
    SectionNavigator navigator;
    Ref<IPlayerProgress> progress;
    std::optional<UIDeepLink> currentSection;
    std::optional<UIDeepLink> lastSection;
    std::map<int, int> cachedSections;  // each tab's last sub-tab
    std::deque<Section> queue;
    UIMode mode = UIMode::Background;
    UIMode previousMode = UIMode::Background;
};

std::optional<Menu> menu;

/// It ends with the world, so that no screen's presenter outlives its view.
Menu& TheMenu() {
    if (!menu) {
        menu.emplace();
        ClearWithWorld([] { menu.reset(); });
    }
    return *menu;
}

void OnNavigate(int main, int sub) {
    if (main < 0 || main >= std::ssize(menu->navigator.Sections())) return;
    // Remembered before the tab is selected, because `OnTabSelected` reads this entry:
    // `OnNavigate(2, 1)` stores 1 for tab 2, and the selection then opens sub-tab 1 there.
    menu->cachedSections[main] = sub;
    menu->controllers->mainMenu.Select(main);
}

void OnTabSelected(int main) {
    menu->controllers->subMenu.SetContext(menu->navigator.Sections().at(main));
    // A tab with no entry yet gets 0 from the map's `operator[]`, so it opens on its first
    // sub-tab.
    menu->controllers->subMenu.Select(menu->cachedSections[main]);
}

ShopShortcutState ValidateShopShortcutState(Section section) {
    if (menu->mode < UIMode::Single) return ShopShortcutState::Background;
    switch (section) {
        case Section::SponklerProfile:
        case Section::SponklerCharacters: return ShopShortcutState::Interactable;
        case Section::SettingsPrivacy:
        case Section::LevelUp: return ShopShortcutState::Background;
        default: return ShopShortcutState::Static;
    }
}

void OnScreenSelected(const std::shared_ptr<IMenuSection>& section) {
    Controllers& parts = *menu->controllers;
    // The old section moves to `lastSection` before it is overwritten. Subscribers of
    // `OnSectionChanged` run before `currentSection` is updated, so `CurrentSection()` still gives
    // them the section being left.
    menu->lastSection = menu->currentSection;
    OnSectionChanged(*section);
    parts.content.SetContext(section);
    menu->currentSection = UIDeepLink{parts.mainMenu.SelectedIndex(), parts.subMenu.SelectedIndex()};
    menu->cachedSections[menu->currentSection->MainMenu] = menu->currentSection->SubMenu;
    menu->shopShortcut->SetState(ValidateShopShortcutState(section->Identifier()));
}

void Initialize() {
    menu->queue.clear();
    menu->shopShortcut.emplace().ForceState(ShopShortcutState::Background);
    RewardLocator::SetService(std::make_shared<RewardPresenter>());
    Controllers& parts = menu->controllers.emplace();
    menu->navigator.OnNavigate.Add(&parts, OnNavigate);
    parts.mainMenu.OnSelectedIndexChanged.Add(&parts, OnTabSelected);
    parts.subMenu.OnSelectedContextChanged.Add(&parts, OnScreenSelected);
}

void ValidateSectionsState(const MenuSections& tabs) {
    for (const auto& tab : tabs) {
        tab->ValidateState();
        if (tab->IsLocked()) continue;
        for (const auto& screen : tab->Sections()) screen->ValidateState();
    }
}

}  // namespace

void SetProgress(Ref<IPlayerProgress> progress) { TheMenu().progress = progress; }

void Rebuild(MenuSections sections) {
    if (!IsInitialized()) Initialize();
    ValidateSectionsState(sections);
    menu->navigator.SetSections(sections);

    MainMenuController& tabBar = menu->controllers->mainMenu;
    // The level goes in before the sections, as the bar writes it on the tabs only when the
    // sections are set. Without progress or a current level the tab bar keeps its number, which is
    // 1 in a new model.
    if (const auto level = menu->progress ? menu->progress->CurrentLevel() : nullptr) {
        tabBar.SetPlayerLevel(level->Identifier());
    }
    tabBar.AddSections(std::move(sections));
    if (menu->progress) menu->shopShortcut->SetCoins(menu->progress->Consumable()->GetValue(ConsumableTypes::Coins));
    SetMode(UIMode::Background);
}

void Dispose() {
    if (!IsInitialized()) return;
    OnSectionChanged.Clear();
    menu->controllers.reset();
}

// Asking also creates the menu, which is why callers may use `menu->` directly after this check.
bool IsInitialized() { return TheMenu().controllers.has_value(); }

void Navigate(Section section) { Navigator().Navigate(section); }

void Navigate(Section section, UIMode mode) {
    Navigate(section);
    SetMode(mode);
}

void Navigate(int main, int sub) { Navigator().Navigate(main, sub); }

void NavigateBack(UIMode mode) {
    // Copied, because navigating changes `lastSection`: after A, then B, then back to A, it holds
    // B, so going back again returns to B.
    const std::optional<UIDeepLink> last = TheMenu().lastSection;
    if (!last) return;
    Navigate(last->MainMenu, last->SubMenu);
    if (mode != UIMode::None) SetMode(mode);
}

Routine PromptSection(Section section, UIMode mode) {
    Navigate(section, mode);
    co_return;
}

void Queue(Section section) { TheMenu().queue.push_back(section); }

void FinalizeContextChange() {
    std::deque<Section>& queue = TheMenu().queue;
    if (queue.empty()) return;
    // Taken off the queue before navigating, and one at a time: two queued sections need two
    // calls.
    const Section next = queue.front();
    queue.pop_front();
    Navigate(next);
}

void CloseSection(Section identifier) {
    switch (identifier) {
        case Section::SettingsProfile:
        case Section::SettingsQuality:
        case Section::SettingsLanguage:
        case Section::SettingsMisc: return SetMode(UIMode::Background);
        case Section::TimerCountdown:
        case Section::SettingsPrivacy: return NavigateBack(TheMenu().previousMode);
        default: Log::Warning("Unhandled close: {}", NameOf(identifier));
    }
}

UIMode Mode() { return TheMenu().mode; }

void SetMode(UIMode mode) {
    if (!IsInitialized() || mode == menu->mode) return;
    // `previousMode` is what `CloseSection` goes back to. `None` is recorded too, but leaves the
    // parts as they are.
    menu->previousMode = std::exchange(menu->mode, mode);
    if (mode == UIMode::None) return;
    if (mode == UIMode::Background) ShopShortcut(false);

    const auto from = [mode](UIMode least) {
        return mode >= least ? UITransitionState::Visible : UITransitionState::Invisible;
    };
    // The modes rise from `Background` to `Full`, so each part shows from its own threshold up:
    // `Section` hides the tabs and shows the sub-tabs and the content.
    menu->controllers->mainMenu.Transition(from(UIMode::Full));
    menu->controllers->subMenu.Transition(from(UIMode::Section));
    menu->controllers->content.Transition(from(UIMode::Single));
}

void ShopShortcut(bool on) {
    // `Dispose` leaves the shortcut in place, so this works without controllers, but not before
    // the first `Rebuild`.
    if (TheMenu().shopShortcut)
        menu->shopShortcut->SetState(on ? ShopShortcutState::Static : ShopShortcutState::Background);
}

Ref<IRewardService> Rewards() { return RewardLocator::Service(); }

std::optional<UIDeepLink> CurrentSection() { return TheMenu().currentSection; }

SectionNavigator& Navigator() { return TheMenu().navigator; }

Ref<UIButtonWidget> GetSubmenuButtonsByIndex(int index) {
    return IsInitialized() ? menu->controllers->subMenu.GetButtonByIndex(index) : nullptr;
}

}  // namespace Brennik::Tolvik::UIFacade
