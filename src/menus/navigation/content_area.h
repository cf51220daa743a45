#pragma once

#include <optional>

#include "framework/assets/resource_library.h"
#include "framework/presentation/controller.h"
#include "framework/presentation/view.h"
#include "framework/values/observable_value.h"
#include "menus/navigation/menu_section.h"
#include "ui/buttons/button_action.h"
#include "ui/views/visibility_group.h"

namespace Brennik::Tolvik {

/// The template of each section's screen. Sections that share a screen list it once.
class SectionTemplateResourceLibraryAsset final : public ResourceLibraryAsset<Section, Template> {};

/// What the content area shows.
struct MainContentModel {
    ObservableValue<std::shared_ptr<IMenuSection>> Context;
    ObservableValue<UITransitionState> State;
};

/// Holds every screen of the menu from the start, and changes from one to the next with input switched off.
class MainContentView final : public View<MainContentModel, UITransitionState> {
    using Base = View<MainContentModel, UITransitionState>;

    void OnViewCreated() override;
    void OnViewDestroyed() override;
    void Subscribe(MainContentModel& content) override;
    void Unsubscribe(MainContentModel& content) override;

    void OnStateChanged(UITransitionState state);
    void OnContextChanged(const std::shared_ptr<IMenuSection>& context);
    Routine ChangeContextRoutine(std::shared_ptr<IMenuSection> context);
    Routine SwapSequence(std::shared_ptr<IMenuSection> context);
    Routine Slide(bool in);
    void UpdateCloseButton();
    void HandleClose(MenuSectionActions key);

    Ref<Object> sectionContainer;  // rests at a local height of 0
    Ref<SectionTemplateResourceLibraryAsset> resources;
    Ref<MenuSectionButtonAction> buttonClose;
    std::shared_ptr<IMenuSection> current;
    std::optional<VisibilityGroup> mainVisibilityGroup;
    std::optional<VisibilityGroup> sectionVisibilityGroup;
    RoutineSlot routine;
    int changeCount = 0;
    bool isSwapping = false;  // stays set when a swap is cut short, so that the next change finishes it

    REFLECT(MainContentView, Base, sectionContainer, resources, buttonClose)
};

/// Keeps the section on screen.
class MainContentController final : public Controller<MainContentModel, MainContentView, UITransitionState> {
public:
    MainContentController() : Controller(UITransitionState::Visible) {}

    /// Refreshes the section and starts the change to it.
    void SetContext(std::shared_ptr<IMenuSection> context);

private:
    void OnTransition(UITransitionState state) override { GetModel().State.SetValue(state); }
};

}  // namespace Brennik::Tolvik
