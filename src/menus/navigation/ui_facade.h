#pragma once

#include "menus/navigation/section_navigator.h"

namespace Brennik::Tolvik {

class IPlayerProgress;
class IRewardService;
class UIButtonWidget;

/// How much of the menu shows: nothing, the content area, that with the sub-tabs, or all with the tabs too.
ENUMERATION(UIMode, None = -1, Background, Single, Section, Full)

/// The one way into the menu. It joins the tab bar, the sub-tab bar and the content area, and remembers where the
/// player has been. Before the first `Rebuild`, and after `Dispose`, navigation and modes do nothing.
namespace UIFacade {

/// Where the next `Rebuild` reads the level and the coins.
void SetProgress(Ref<IPlayerProgress> progress);
/// Installs the tabs, validates their locks and hides the menu.
void Rebuild(MenuSections sections);
/// Drops the controllers and the subscribers. Modes, history and the remembered sub-tabs stay.
void Dispose();
bool IsInitialized();

void Navigate(Section section);
void Navigate(Section section, UIMode mode);
void Navigate(int main, int sub);
/// To the section before this one, if there was one. `UIMode::None` keeps the mode.
void NavigateBack(UIMode mode);
/// Navigates when it is run, and doesn't wait for the change.
Routine PromptSection(Section section, UIMode mode);
/// Opens the section once the change under way has ended.
void Queue(Section section);
/// The content area's word that a change has ended.
void FinalizeContextChange();
/// What the content area's close button does.
void CloseSection(Section identifier);

UIMode Mode();
void SetMode(UIMode mode);
/// Shows or hides the coin counter, whatever the mode.
void ShopShortcut(bool on);
Ref<IRewardService> Rewards();

/// None before the first change.
std::optional<UIDeepLink> CurrentSection();
SectionNavigator& Navigator();
/// None when the sub-tab bar has no such button.
Ref<UIButtonWidget> GetSubmenuButtonsByIndex(int index);

template <class T>
std::shared_ptr<T> GetSection() {
    return Navigator().GetSection<T>();
}

/// On every change, before the content area hears of it.
inline Event<IMenuSection&> OnSectionChanged;

}  // namespace UIFacade

}  // namespace Brennik::Tolvik
