/*
 * Forwards the game's requests for prompts to the widgets of the view. A request made without a
 * view is dropped, not kept for a later one. A view has to come with its three widgets, which are
 * used unchecked.
 */
#include "hud/feedback/feedback.h"

#include "hud/feedback/feedback_widgets.h"

namespace Brennik::Tolvik {

REGISTER(GameplayFeedbackPresenterView)

void GameplayFeedbackPresenter::SetDuelVisibility(bool value) {
    if (view) view->duel->SetVisibility(value);
}

void GameplayFeedbackPresenter::SetCooldownVisibility(bool value) {
    // Hiding ends a running ring; showing waits for TriggerCooldown.
    if (view) view->cooldown->Visibility(value);
}

void GameplayFeedbackPresenter::TriggerCooldown(Ref<Object> target, Ref<Camera> camera, float duration) {
    if (view) view->cooldown->Trigger(target, camera, duration);
}

void GameplayFeedbackPresenter::SetShootVisibility(bool value) {
    if (view) view->shoot->SetVisibility(value);
}

void GameplayFeedbackPresenter::ShowShootHint(const std::string& message) {
    if (view) view->shoot->ShowHint(message);
}

void GameplayFeedbackPresenter::HideShootHint() {
    if (view) view->shoot->HideHint();
}

}  // namespace Brennik::Tolvik
