/*
 * Shows and hides the cover over a load: the presenter remembers the mode and passes it to its
 * view, if it has one, whose routine does the work.
 */
#include "app/screens/loading.h"

namespace Brennik::Tolvik {

namespace {
constexpr float LingerDuration = 1;
}

void LoadingPresenterView::SetProgress(float progress) {
    if (mode != LoadingMode::Overlay) loadingWidget->SetProgress(progress);
}

Routine LoadingPresenterView::SetModeSequence(LoadingMode value) {
    mode = value;
    if (mode != LoadingMode::Background) {
        co_await ShowSequence();
        co_return;
    }
    co_await RealSeconds(LingerDuration);  // the game may be paused under the cover
    co_await HideSequence();
    // Waits until the bar is out of sight, so that nobody sees it jump back.
    loadingWidget->SetProgress(0);
}

void LoadingPresenter::SetProgress(float progress) {
    if (view) view->SetProgress(progress);
}

void LoadingPresenter::SetMode(LoadingMode value) {
    mode = value;
    if (!view) return;
    view->StopAllRoutines();
    view->Start(view->SetModeSequence(mode));
}

Routine LoadingPresenter::SetModeSequence(LoadingMode value) {
    // The mode is stored even without a view, so a repeated call returns here as well.
    if (std::exchange(mode, value) == value || !view) co_return;
    view->StopAllRoutines();
    co_await view->SetModeSequence(mode);
}

REGISTER(LoadingPresenterView)

}  // namespace Brennik::Tolvik
