/*
 * Drives a screen's visibility and offers waits for player input. Showing, hiding and fading go
 * through the `VisibilityGroup`, whose event comes back to `Propagate`, which tells the view first
 * and then its widgets. The group exists only from `OnCreate` on; before that, visibility calls do
 * nothing.
 */
#include "ui/views/presenter_view.h"

#include "engine/core/time.h"
#include "engine/device/input.h"
#include "framework/routines/yielders.h"
#include "ui/dialogue/dialogue_events.h"

namespace Brennik::Tolvik {

namespace {
constexpr float FadeDuration = 0.1f;
}

void AbstractPresenterView::OnCreate() {
    visibilityGroup.emplace(Owner());
    // Subscribed after the group's constructor has hidden the view, so that first hiding isn't
    // propagated.
    visibilityGroup->OnVisibilityChanged.Add(this, &AbstractPresenterView::Propagate);
    OnViewCreated();
}

void AbstractPresenterView::Visibility(bool value) {
    if (visibilityGroup) visibilityGroup->SetVisibility(value);
}

Routine AbstractPresenterView::ShowSequence() {
    return visibilityGroup ? visibilityGroup->AnimateIn(FadeDuration) : Routine();
}

Routine AbstractPresenterView::HideSequence() {
    return visibilityGroup ? visibilityGroup->AnimateOut(FadeDuration) : Routine();
}

const std::vector<Ref<IUIWidget>>& AbstractPresenterView::Widgets() {
    if (!widgets) widgets = GetAllInChildren<IUIWidget>(Include::Inactive);
    return *widgets;
}

void AbstractPresenterView::Propagate(bool isVisible) {
    OnVisibilityChanged(isVisible);
    // A copy, because a widget may hide the view.
    for (const Ref<IUIWidget>& widget : std::vector(Widgets())) {
        // A widget may be gone by its turn, since those before it can change the scene.
        if (widget) widget->OnWidgetParentVisibilityChanged(isVisible);
    }
    if (!isVisible) widgets.reset();
}

// A finger already down at the start must be lifted before a press counts, so the tap that led
// here doesn't skip the wait. The body runs before the test, so even a duration of 0 takes one
// frame.
Routine AbstractPresenterView::SkippableWait(float duration) {
    bool awaitsRelease = Input::AnyHeld();
    bool skip = false;
    float elapsed = 0;
    do {
        elapsed += Time::RealDelta();
        if (awaitsRelease) {
            awaitsRelease = Input::AnyHeld();
        } else {
            skip = Input::AnyWentDown();
        }
        co_await NextFrame();
    } while (elapsed < duration && !skip);
}

Routine AbstractPresenterView::WaitForAnyInput() { return Yielders::WaitForAnyInput(); }

Routine AbstractPresenterView::WaitForTap() {
    DialogueEvents::TriggerHint(DialogueEvents::Key::TapToContiue, true);
    co_await WaitForAnyInput();
    DialogueEvents::TriggerHint(DialogueEvents::Key::TapToContiue, false);
}

// Reads the input once, at the call; a press that comes later doesn't shorten a duration already
// handed out.
float AbstractPresenterView::RushedDuration(float duration, float modifier) {
    return Input::AnyHeld() ? duration * modifier : duration;
}

REGISTER(EmptyPresenterView)

}  // namespace Brennik::Tolvik
