/*
 * Ties the view to its model: between subscribing and unsubscribing, changes of `Countdown` set
 * the text and changes of `State` show or hide the group.
 */
#include "devtools/benchmark/debug_feedback.h"

namespace Brennik::Tolvik {

REGISTER(UIDebugFeedbackCountdownWidget)
REGISTER(UIDebugFeedbackView)

void UIDebugFeedbackView::OnViewCreated() {
    canvasGroup = GetComponent<Group>();
    // Starts hidden; this needs the group found just above.
    OnState(false);
}

void UIDebugFeedbackView::Subscribe(UIDebugFeedbackModel& model) {
    model.Countdown.Subscribe(this, [this](float value) { countdown->SetText(value); });
    model.State.Subscribe(this, &UIDebugFeedbackView::OnState);
}

void UIDebugFeedbackView::Unsubscribe(UIDebugFeedbackModel& model) {
    model.Countdown.Unsubscribe(this);
    model.State.Unsubscribe(this);
}

// Hiding makes the group transparent and stops it blocking input.
void UIDebugFeedbackView::OnState(bool shown) {
    canvasGroup->SetAlpha(shown ? 1 : 0);
    canvasGroup->SetBlocksInput(shown);
}

}  // namespace Brennik::Tolvik
