/*
 * Shows the time left to a level's deadline and plays the passage to the next level. While a
 * deadline is set and the widget is active, the label is rewritten at every late update. The
 * level-up runs in three steps: the clock stands at time up, the caller's callback changes the
 * level, and the new level is shown while the clock goes away.
 */
#include "menus/level/countdown.h"

#include "menus/navigation/ui_facade.h"
#include "platform/localization/formatting_utils.h"
#include "progression/reward_service.h"

namespace Brennik::Tolvik {

namespace {
constexpr float TimeUpDuration = 5;
constexpr float HideClockAfter = 1;
}  // namespace

void LevelCountdownWidget::TimeUp() {
    // Without this the next late update could write over the text set below.
    ClearDeadline();
    fieldTimeLeft->SetText(std::string(FormattingUtils::TimeUp));
}

void LevelCountdownWidget::OnWidgetParentVisibilityChanged(bool value) {
    Visibility(value);
    isActive = value;
}

void LevelCountdownWidget::OnLateUpdate() {
    if (isActive && deadline) fieldTimeLeft->SetText(FormattingUtils::TimeLeft(*deadline));
}

void MenuSectionTimerCountdownPresenter::Refresh() {
    if (view) view->SetDeadline(currentLevel->Deadline());
    UIFacade::SetMode(UIMode::Single);
}

void MenuSectionTimerCountdownPresenter::OnPresenterBroadcast(MenuSectionActions key) {
    if (key == MenuSectionActions::Back) UIFacade::CloseSection(Identifier());
}

Routine MenuSectionLevelUpPresenterView::ShowTimeUpSequence() {
    countdownWidget->TimeUp();
    countdownWidget->Visibility(true);
    return SkippableWait(TimeUpDuration);
}

Routine MenuSectionLevelUpPresenterView::ShowLevelUpSequence(int nextLevel) {
    // Started and not awaited, so the clock vanishes after a second while the level-up is already
    // playing.
    Start(HideCountdown(HideClockAfter));
    co_await RewardLocator::Service()->ShowLevelUpSequence(nextLevel);
    co_await HideSequence();
}

Routine MenuSectionLevelUpPresenterView::HideCountdown(float delay) {
    co_await Seconds(delay);
    countdownWidget->Visibility(false);
}

Routine MenuSectionLevelUpPresenter::LevelUpSequence(int nextLevel, std::function<void(int)> onLevelChanged) {
    if (view) co_await view->ShowTimeUpSequence();
    // Runs with or without a view, so the level change does not depend on the screen being there.
    onLevelChanged(nextLevel);
    if (view) co_await view->ShowLevelUpSequence(nextLevel);
}

REGISTER(LevelCountdownWidget)
REGISTER(MenuSectionTimerCountdownPresenterView)
REGISTER(MenuSectionLevelUpPresenterView)

}  // namespace Brennik::Tolvik
