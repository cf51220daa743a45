#pragma once

#include "framework/presentation/controller.h"
#include "menus/navigation/bar_view.h"

namespace Brennik::Tolvik {

/// What the sub-tab bar shows.
struct SubMenuModel : MenuBarModel {
    ObservableValue<std::shared_ptr<IMenuSection>> Context;  // the selected tab
};

/// The buttons of the selected tab's screens.
class SubMenuView final : public MenuBarView<SubMenuModel> {
    void Subscribe(SubMenuModel& bar) override;
    void Unsubscribe(SubMenuModel& bar) override;
};

/// Keeps the selected screen of a tab.
class SubMenuController final : public Controller<SubMenuModel, SubMenuView, UITransitionState> {
public:
    SubMenuController() : Controller(UITransitionState::Visible) {}

    void SetContext(std::shared_ptr<IMenuSection> tab) { GetModel().Context.SetValue(std::move(tab)); }

    int SelectedIndex() const { return GetModel().SelectedIndex.Value(); }
    /// An index that the tab doesn't have, as after a level with more cards, selects its first screen.
    void Select(int index);
    void SelectPrev() { Step(-1); }
    void SelectNext() { Step(1); }
    Ref<UIButtonWidget> GetButtonByIndex(int index) const;

    /// With the screen, or with the tab itself when it has none.
    Event<std::shared_ptr<IMenuSection>> OnSelectedContextChanged;

private:
    void Step(int step);
    void OnTransition(UITransitionState state) override { GetModel().State.SetValue(state); }
    void Subscribe(SubMenuView& bar) override { bar.Row().OnBroadcast.Add(this, &SubMenuController::Select); }
};

}  // namespace Brennik::Tolvik
