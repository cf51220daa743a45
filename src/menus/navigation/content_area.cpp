/*
 * Changes the menu's screen by sliding one container out, switching what it shows and sliding it
 * back in. A new context in the model replaces the running routine with one that switches input
 * off, swaps if needed, plays the section's open sequence, switches input on and reports to
 * UIFacade. The change counter tells a routine whether it is still the latest.
 */
#include "menus/navigation/content_area.h"

#include "menus/navigation/ui_facade.h"
#include "platform/input/ui_input.h"
#include "ui/motion/tweens.h"

namespace Brennik::Tolvik {

namespace {
constexpr float SlideDistance = 6;
constexpr float SlideDuration = 0.05f;
}  // namespace

void MainContentView::OnViewCreated() {
    mainVisibilityGroup.emplace(Owner());
    sectionVisibilityGroup.emplace(sectionContainer);
    buttonClose->OnInteract.Add(this, &MainContentView::HandleClose);
    buttonClose->Owner()->SetActive(false);
    for (const Template& screen : resources->Values()) {
        if (screen) Instantiate(screen, sectionContainer);
    }
}

void MainContentView::OnViewDestroyed() {
    // A change cut off by the view's end can't switch input back on itself. With no change begun,
    // this view never switched it off.
    if (changeCount > 0) UIInput::Enable();
}

void MainContentView::Subscribe(MainContentModel& content) {
    content.Context.Subscribe(this, &MainContentView::OnContextChanged);
    content.State.Subscribe(this, &MainContentView::OnStateChanged);
}

void MainContentView::Unsubscribe(MainContentModel& content) {
    content.Context.Unsubscribe(this);
    content.State.Unsubscribe(this);
}

void MainContentView::OnStateChanged(UITransitionState state) {
    mainVisibilityGroup->SetVisibility(state == UITransitionState::Visible);
    // A screen that loses its tab bar without a change of section still needs a way out.
    if (!isSwapping) UpdateCloseButton();
}

void MainContentView::OnContextChanged(const std::shared_ptr<IMenuSection>& context) {
    if (context) routine.Replace(*this, ChangeContextRoutine(context));
}

Routine MainContentView::ChangeContextRoutine(std::shared_ptr<IMenuSection> context) {
    // If change 1 navigates from its open sequence, the count is 2 by the time it compares, so it
    // leaves the input alone.
    const int change = ++changeCount;
    UIInput::Disable();
    // Reopening the current section skips the slide. A swap that was cut short runs again even for
    // the same section, since the container may still be lowered and hidden.
    if (context != current || isSwapping) co_await SwapSequence(context);
    co_await context->OpenSequence();
    // An open sequence that navigated has started the next change, which now owns the input.
    if (change != changeCount) co_return;
    UIInput::Enable();
    UIFacade::FinalizeContextChange();
}

Routine MainContentView::SwapSequence(std::shared_ptr<IMenuSection> context) {
    isSwapping = true;
    buttonClose->Owner()->SetActive(false);
    co_await Slide(false);
    if (current) current->Visibility(false);
    // Set before the slide in, so that if this swap is cut short, the next one knows which screen
    // to hide.
    current = context;
    context->Visibility(true);
    co_await Slide(true);
    isSwapping = false;
    UpdateCloseButton();
}

Routine MainContentView::Slide(bool in) {
    // A tween left from a slide that was cut short would pull the container towards its old goal.
    KillTweens(sectionContainer);
    Tweens::MoveVertical(sectionContainer, in ? 0 : -SlideDistance, SlideDuration, Ease::Flash);
    sectionVisibilityGroup->SetVisibility(in);
    co_await RealSeconds(SlideDuration);
}

void MainContentView::UpdateCloseButton() {
    const bool standsAlone = UIFacade::Mode() == UIMode::Section || UIFacade::Mode() == UIMode::Single;
    buttonClose->Owner()->SetActive(standsAlone && current && current->IsCloseEnabled());
}

// The button is active only while there is a current section, so none is tested for here.
void MainContentView::HandleClose(MenuSectionActions /*key*/) { UIFacade::CloseSection(current->Identifier()); }

void MainContentController::SetContext(std::shared_ptr<IMenuSection> context) {
    context->Refresh();
    GetModel().Context.SetValue(std::move(context));
}

REGISTER(SectionTemplateResourceLibraryAsset)
REGISTER(MainContentView)

}  // namespace Brennik::Tolvik
