/*
 * Passes the outcome of a run on to the view: it builds and reveals the stars, shows and hides the
 * texts, and waits for the player's choice. Each presenter call checks for a view first, so
 * without one the routines end at once and their callers carry on. `SetStars` has to come before
 * `RevealStarsSequence`, which reuses the total stored there.
 */
#include "modes/skillshot/screens/result_screen.h"

#include "engine/canvas/label.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

REGISTER(UISubtitleRewardWidget)
REGISTER(SkeetResultPresenterView)

void UISubtitleRewardWidget::SetText(const std::string& text) { textField->SetText(text); }

void SkeetResultPresenter::SetStars(int current, int total) {
    if (!view) return;
    // The row is rebuilt only when the total differs from the last one. It starts at 0, so a first
    // call with a total of 0 rebuilds nothing.
    if (std::exchange(starsTotal, total) != total) view->Rebuild(total);
    view->SetCollectedStars(current);
}

void SkeetResultPresenter::SetStarsCollectedVisibility(bool value) {
    if (!view) return;
    view->SetStarsCollectedVisibility(value);
    view->heading->SetActive(value);
}

Routine SkeetResultPresenter::RevealStarsSequence(int starsCollectedPreviously, int collectedStars) {
    if (!view) co_return;
    UIParticleEvents::ClearAllEffects();
    view->SetButtonStates(false, false, false);
    view->SetStarsVisibility(true);
    co_await view->ShowSequence();
    co_await view->UnlockStarsSequence(starsCollectedPreviously, 0, collectedStars);
    co_await view->SkippableWait(2);
    // A weaker run takes nothing away: with 5 stars held and 3 won now, the view is left at 5. The
    // unchanged total avoids a rebuild.
    SetStars(std::max(starsCollectedPreviously, collectedStars), starsTotal);
}

Routine SkeetResultPresenter::ShowText(std::string title, std::string subtitle) {
    if (view) co_await view->textRewardWidget->ShowSequence(title, subtitle);
}

Routine SkeetResultPresenter::HideText() {
    if (view) co_await view->textRewardWidget->HideSequence();
}

void SkeetResultPresenter::SetSubtitleRewardText(const std::string& text) {
    if (view) view->subtitleRewardWidget->SetText(text);
}

Routine SkeetResultPresenter::ShowSubtitleRewardSequence() {
    if (view) co_await view->subtitleRewardWidget->ShowSequence();
}

Routine SkeetResultPresenter::HideSubtitleRewardSequence() {
    if (view) co_await view->subtitleRewardWidget->HideSequence();
}

void SkeetResultPresenter::UpdateButtons(bool retryVisibility, bool closeVisibility, bool starbarVisibility) {
    if (view) view->SetButtonStates(retryVisibility, closeVisibility, starbarVisibility);
}

Routine SkeetResultPresenter::WaitForInput() {
    if (!view) co_return;
    view->SetStarsVisibility(true);
    co_await view->ShowButtonsSequence();
    SetInteractionEnabled(true);
    // Other keys leave the wait running. Interaction is on just for this wait, not while the
    // buttons move in or out.
    co_await WaitForEvent([](auto key) { return key == GameplayActions::Quit || key == GameplayActions::Retry; });
    SetInteractionEnabled(false);
    co_await view->HideButtonsSequence();
}

Routine SkeetResultPresenter::HideResultSequence() {
    if (!view) co_return;
    co_await view->HideSequence();
    view->SetStarsVisibility(false);
}

}  // namespace Brennik::Tolvik
