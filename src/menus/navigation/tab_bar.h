#pragma once

#include "framework/presentation/controller.h"
#include "menus/navigation/bar_view.h"

namespace Brennik::Tolvik {

/// What the tab bar shows.
struct MainMenuModel : MenuBarModel {
    ObservableValue<MenuSections> Sections;
    int PlayerLevel = 1;  // shows when the sections are next set
};

/// The bar across the top of the menu; its first tab shows the player's level.
class MainMenuView final : public MenuBarView<MainMenuModel> {
    void Subscribe(MainMenuModel& bar) override;
    void Unsubscribe(MainMenuModel& bar) override;
    void OnSectionsChanged(const MenuSections& sections);
};

/// Keeps the selected tab.
class MainMenuController final : public Controller<MainMenuModel, MainMenuView, UITransitionState> {
public:
    MainMenuController() : Controller(UITransitionState::Visible) {}

    void AddSections(MenuSections sections) { GetModel().Sections.SetValue(std::move(sections)); }
    void SetPlayerLevel(int level) { GetModel().PlayerLevel = level; }

    int SelectedIndex() const { return GetModel().SelectedIndex.Value(); }
    void Select(int mainIndex);
    void SelectPrev() { Step(-1); }
    void SelectNext() { Step(1); }

    /// Also for the tab that was selected already.
    Event<int> OnSelectedIndexChanged;

private:
    void Step(int step);
    void OnTransition(UITransitionState state) override { GetModel().State.SetValue(state); }
    void Subscribe(MainMenuView& bar) override { bar.Row().OnBroadcast.Add(this, &MainMenuController::Select); }
};

}  // namespace Brennik::Tolvik
