/*
 * A small overlay that counts down seconds. Callers talk to the controller alone: it writes to the
 * model's two observable values, and the view, subscribed to both, passes the number to its widget
 * and fades the group in or out.
 */
#pragma once

#include "engine/canvas/group.h"
#include "engine/canvas/label.h"
#include "framework/presentation/controller.h"
#include "framework/presentation/view.h"
#include "framework/values/observable_value.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

struct UIDebugFeedbackModel {
    ObservableValue<bool> State;
    ObservableValue<float> Countdown;
};

/// A number.
class UIDebugFeedbackCountdownWidget final : public AbstractUIWidget {
public:
    // Doesn't round, so the caller passes the number as it should appear; the benchmark floors it
    // first.
    void SetText(float value) { countdownField->SetText(fmt::format("{}", value)); }

private:
    Ref<Label> countdownField;

    REFLECT(UIDebugFeedbackCountdownWidget, AbstractUIWidget, countdownField)
};

/// The seconds that a run of the benchmark has left.
class UIDebugFeedbackView final : public View<UIDebugFeedbackModel, bool> {
    void OnViewCreated() override;
    void Subscribe(UIDebugFeedbackModel& model) override;
    void Unsubscribe(UIDebugFeedbackModel& model) override;
    void OnState(bool shown);

    Ref<UIDebugFeedbackCountdownWidget> countdown;
    // Not reflected, because `OnViewCreated` finds it on the view's own object.
    Ref<Group> canvasGroup;

    REFLECT(UIDebugFeedbackView, Component, countdown)
};

/// Shows and hides the countdown.
class UIDebugFeedbackController final : public Controller<UIDebugFeedbackModel, UIDebugFeedbackView, bool> {
public:
    UIDebugFeedbackController() : Controller(true) {}

    void SetCountdownText(float value) { GetModel().Countdown.SetValue(value); }

private:
    // Touches no view itself; the change reaches `OnState` through the subscription.
    void OnTransition(bool state) override { GetModel().State.SetValue(state); }
};

}  // namespace Brennik::Tolvik
