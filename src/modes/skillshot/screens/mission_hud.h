/*
 * Carries a mission's counters to the screen through four layers: the presenter passes the
 * resource and settings to its view, the view polls the resource, the row formats the numbers, and
 * the items show them. The settings decide both which items are active and which counters are
 * read.
 */
#pragma once

#include "framework/presentation/presenter.h"
#include "modes/skillshot/missions/mission_validator.h"
#include "ui/buttons/action_keys.h"
#include "ui/views/presenter_view.h"
#include "ui/views/widget.h"

namespace Brennik::Engine {
class Label;
}

namespace Brennik::Tolvik {

/// One counter with its picture.
class MissionProgressItemWidget final : public AbstractUIWidget {
public:
    void SetValue(const std::string& formattedValue);

private:
    Ref<Label> fieldText;
    // 0 leaves it still.
    float punch = 0;  // how much it swells when its value changes
    // The text now shown, against which SetValue compares the next.
    std::string cachedValue;

    REFLECT(MissionProgressItemWidget, AbstractUIWidget, fieldText, punch)
};

/// The row of a mission's counters.
class MissionProgressWidget final : public AbstractUIWidget {
public:
    void ShowOnly(const MissionInfoSettings& settings);
    // 3 hits of 5 read "3 / 5".
    void UpdateHits(int value, int goal) { targets->SetValue(fmt::format("{} / {}", value, goal)); }
    void UpdatePoints(int value) { points->SetValue(fmt::format("{}pts", value)); }
    void UpdateBullets(int value) { bullets->SetValue(std::to_string(value)); }
    void UpdateTime(float value);

    Routine Show() { return visibilityGroup->AnimateIn(0.1f); }
    Routine Hide() { return visibilityGroup->AnimateOut(0.1f); }
    void OnWidgetParentVisibilityChanged(bool value) override { visibilityGroup->SetVisibility(value); }

private:
    void OnWidgetCreated() override { visibilityGroup.emplace(Owner()); }

    // Empty until OnWidgetCreated, since it is built from the owner. Show, Hide and a change of
    // visibility use it unchecked, so they must come later.
    std::optional<VisibilityGroup> visibilityGroup;
    Ref<MissionProgressItemWidget> targets;
    Ref<MissionProgressItemWidget> points;
    Ref<MissionProgressItemWidget> bullets;
    Ref<MissionProgressItemWidget> time;

    REFLECT(MissionProgressWidget, AbstractUIWidget, targets, points, bullets, time)
};

/// Shows how a mission stands, and refreshes that a few times a second.
class SkeetMissionProgressPresenterView final : public AbstractPresenterView {
public:
    void OnUpdate() override;
    void SetResource(Ref<IConditionResource> value, const MissionInfoSettings& counters);

private:
    // Showing the view starts a whole new wait, so until that has passed it keeps the values it
    // had, unless SetResource refreshes them.
    void OnVisibilityChanged(bool) override { refreshTime = refreshRate; }
    void RefreshContent();

    Ref<MissionProgressWidget> progressWidget;
    // At 0 the view refreshes in every frame in which it is visible.
    float refreshRate = 0;  // seconds
    // Seconds left until the next refresh; it stands still while the view is hidden.
    float refreshTime = 0;
    Ref<IConditionResource> resource;
    // A copy, so the caller's settings need not outlive the call.
    MissionInfoSettings settings;

    REFLECT(SkeetMissionProgressPresenterView, AbstractPresenterView, progressWidget, refreshRate)
};

/// The mission's HUD. Its keys are `Retry`, `Pause` and `Info`.
class SkeetMissionProgressPresenter final
    : public AbstractPresenter<SkeetMissionProgressPresenterView, GameplayActions> {
public:
    SkeetMissionProgressPresenter() { QuickAttachView(); }

    void SetResource(Ref<IConditionResource> resource, const MissionInfoSettings& settings) {
        // Without a view the call is dropped, not kept for later.
        if (view) view->SetResource(resource, settings);
    }
    /// Until it is next shown.
    void DisableButtons() { SetInteractionEnabled(false); }
};

}  // namespace Brennik::Tolvik
