#pragma once

#include "engine/canvas/label.h"
#include "menus/navigation/section_presenter.h"
#include "progression/records/level_progress.h"
#include "ui/views/fading_widget.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// A clock that runs down to a level's deadline while its view shows.
class LevelCountdownWidget final : public FadingWidget {
public:
    void SetDeadline(int64_t ticks) { deadline = ticks; }
    /// Stops it where it is.
    void ClearDeadline() { deadline.reset(); }
    /// Stops it at zero.
    void TimeUp();
    void Visibility(bool value) { visibilityGroup->SetVisibility(value); }

    void OnWidgetParentVisibilityChanged(bool value) override;
    void OnLateUpdate() override;

private:
    Ref<Label> fieldTimeLeft;
    bool isActive = false;
    std::optional<int64_t> deadline;

    REFLECT(LevelCountdownWidget, FadingWidget, fieldTimeLeft)
};

/// The screen of the running hourglass.
class MenuSectionTimerCountdownPresenterView final : public AbstractPresenterView {
public:
    void SetDeadline(int64_t ticks) { countdownWidget->SetDeadline(ticks); }
    void ClearDeadline() { countdownWidget->ClearDeadline(); }

private:
    Ref<LevelCountdownWidget> countdownWidget;

    REFLECT(MenuSectionTimerCountdownPresenterView, AbstractPresenterView, countdownWidget)
};

/// Tells the player who has just reached the hourglass how long it is to the next level.
class MenuSectionTimerCountdownPresenter final : public MenuSectionPresenter<MenuSectionTimerCountdownPresenterView> {
public:
    MenuSectionTimerCountdownPresenter()
        : MenuSectionPresenter(Section::TimerCountdown, typeid(MenuSectionTimerCountdownPresenter)) {}

    void SetResources(std::shared_ptr<const LevelProgressData> level) { currentLevel = std::move(level); }
    bool IsHidden() const override { return true; }
    void Refresh() override;

private:
    void OnPresenterBroadcast(MenuSectionActions key) override;

    std::shared_ptr<const LevelProgressData> currentLevel;
};

/// The screen of the hourglass that has run out.
class MenuSectionLevelUpPresenterView final : public AbstractPresenterView {
public:
    Routine ShowTimeUpSequence();
    Routine ShowLevelUpSequence(int nextLevel);

private:
    Routine HideCountdown(float delay);

    Ref<LevelCountdownWidget> countdownWidget;

    REFLECT(MenuSectionLevelUpPresenterView, AbstractPresenterView, countdownWidget)
};

/// Shows the clock at zero, and then the new level.
class MenuSectionLevelUpPresenter final : public MenuSectionPresenter<MenuSectionLevelUpPresenterView> {
public:
    MenuSectionLevelUpPresenter() : MenuSectionPresenter(Section::LevelUp, typeid(MenuSectionLevelUpPresenter)) {}

    bool IsHidden() const override { return true; }
    bool IsCloseEnabled() const override { return false; }
    /// `onLevelChanged` comes between the two, and changes the game's look.
    Routine LevelUpSequence(int nextLevel, std::function<void(int)> onLevelChanged);
};

}  // namespace Brennik::Tolvik
