/*
 * Redraws the tabs when the section list is set, writes the player's level on the text buttons,
 * and publishes each tab choice.
 */
#include "menus/navigation/tab_bar.h"

namespace Brennik::Tolvik {

void MainMenuView::Subscribe(MainMenuModel& bar) {
    MenuBarView::Subscribe(bar);
    bar.Sections.Subscribe(this, &MainMenuView::OnSectionsChanged);
}

void MainMenuView::Unsubscribe(MainMenuModel& bar) {
    MenuBarView::Unsubscribe(bar);
    bar.Sections.Unsubscribe(this);
}

void MainMenuView::OnSectionsChanged(const MenuSections& sections) {
    ShowButtons(sections);
    for (const auto& button : GetAllInChildren<MainMenuTextButton>()) {
        // Level 7 is shown as "07".
        button->SetText(fmt::format("{:02}", model->PlayerLevel));
    }
}

void MainMenuController::Select(int mainIndex) {
    // Stored before the event is raised, so that subscribers reading the selected index get the
    // new one.
    GetModel().SelectedIndex.SetValue(mainIndex);
    OnSelectedIndexChanged(mainIndex);
}

void MainMenuController::Step(int step) {
    const int count = int(GetModel().Sections.Value().size());
    if (count > 0) Select(GetModel().Neighbour(step, count));
}

REGISTER(MainMenuView)

}  // namespace Brennik::Tolvik
