#pragma once

#include <optional>

#include "framework/presentation/view.h"
#include "menus/navigation/button_row.h"
#include "ui/views/visibility_group.h"

namespace Brennik::Tolvik {

/// What the models of both bars have.
struct MenuBarModel {
    ObservableValue<int> SelectedIndex;
    ObservableValue<UITransitionState> State;

    /// The index beside the selected one, wrapping round a bar of that many sections.
    int Neighbour(int step, int count) const { return (SelectedIndex.Value() + step + count) % count; }
};

/// What the views of both bars do: show with the model's state, and keep its selected button in focus.
template <class TModel>
class MenuBarView : public View<TModel, UITransitionState> {
    using Base = View<TModel, UITransitionState>;

public:
    ContextButtonWidget& Row() const { return *row; }

protected:
    void OnViewCreated() override {
        visibilityGroup.emplace(this->Owner());
        row = this->template GetInChildren<ContextButtonWidget>();
    }

    void Subscribe(TModel& bar) override {
        bar.SelectedIndex.Subscribe(this, [this](int index) { row->Focus(index); });
        bar.State.Subscribe(this, [this](UITransitionState state) {
            visibilityGroup->SetVisibility(state == UITransitionState::Visible);
        });
    }

    void Unsubscribe(TModel& bar) override {
        bar.SelectedIndex.Unsubscribe(this);
        bar.State.Unsubscribe(this);
    }

    void ShowButtons(const MenuSections& sections) { row->Refresh(sections, *spriteLibrary); }

private:
    Ref<SpriteResourceLibraryAsset> spriteLibrary;
    Ref<ContextButtonWidget> row;
    std::optional<VisibilityGroup> visibilityGroup;

    REFLECT(MenuBarView, Base, spriteLibrary)
};

}  // namespace Brennik::Tolvik
