/*
 * Shows the selected tab's screens as buttons and turns an index into the section to open. Button
 * presses and steps both end in Select, which needs a tab set beforehand and does nothing without
 * one.
 */
#include "menus/navigation/sub_tab_bar.h"

namespace Brennik::Tolvik {

void SubMenuView::Subscribe(SubMenuModel& bar) {
    MenuBarView::Subscribe(bar);
    bar.Context.Subscribe(this, [this](const std::shared_ptr<IMenuSection>& tab) {
        if (tab) ShowButtons(tab->Sections());
    });
}

void SubMenuView::Unsubscribe(SubMenuModel& bar) {
    MenuBarView::Unsubscribe(bar);
    bar.Context.Unsubscribe(this);
}

void SubMenuController::Select(int index) {
    const std::shared_ptr<IMenuSection> tab = GetModel().Context.Value();
    if (!tab) return;
    const MenuSections screens = tab->Sections();
    if (index < 0 || index >= std::ssize(screens)) index = 0;
    GetModel().SelectedIndex.SetValue(index);
    OnSelectedContextChanged(screens.empty() ? tab : screens[index]);
}

void SubMenuController::Step(int step) {
    const std::shared_ptr<IMenuSection> tab = GetModel().Context.Value();
    const int count = tab ? int(tab->Sections().size()) : 0;
    // With three screens, a step of -1 from 0 gives (0 - 1 + 3) % 3 = 2. The test also keeps a
    // count of 0 out of that division.
    if (count > 1) Select(GetModel().Neighbour(step, count));
}

Ref<UIButtonWidget> SubMenuController::GetButtonByIndex(int index) const {
    return view ? view->Row().GetButtonByIndex(index) : nullptr;
}

REGISTER(SubMenuView)

}  // namespace Brennik::Tolvik
