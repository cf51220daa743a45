/*
 * Keeps the mission's counters on screen up to date by polling rather than by events. While the
 * view is visible, OnUpdate runs a countdown, and at its end RefreshContent reads the counters in
 * use from the resource and hands them to the progress widget. Each item drops a text that it
 * already shows. SetResource has to come first, as it supplies both the counters and the choice of
 * which to show.
 */
#include "modes/skillshot/screens/mission_hud.h"

#include "engine/canvas/label.h"
#include "engine/motion/tween.h"
#include "platform/localization/formatting_utils.h"

namespace Brennik::Tolvik {

REGISTER(MissionProgressItemWidget)
REGISTER(MissionProgressWidget)
REGISTER(SkeetMissionProgressPresenterView)

void MissionProgressItemWidget::SetValue(const std::string& formattedValue) {
    // Without this, the item would swell at each refresh instead of when its value changes.
    if (formattedValue == cachedValue) return;
    cachedValue = formattedValue;
    fieldText->SetText(formattedValue);
    if (punch > 0) PunchScale(Owner(), Vec3(punch), 0.3f);
}

void MissionProgressWidget::ShowOnly(const MissionInfoSettings& settings) {
    targets->Owner()->SetActive(settings.targets);
    points->Owner()->SetActive(settings.points);
    bullets->Owner()->SetActive(settings.bullets);
    time->Owner()->SetActive(settings.time);
}

void MissionProgressWidget::UpdateTime(float value) { time->SetValue(FormattingUtils::SecondsToMissionTime(value)); }

void SkeetMissionProgressPresenterView::OnUpdate() {
    if (!IsVisible() || !resource) return;
    refreshTime -= Time::Delta();
    if (refreshTime > 0) return;
    RefreshContent();
    refreshTime = refreshRate;
}

void SkeetMissionProgressPresenterView::SetResource(Ref<IConditionResource> value,
                                                    const MissionInfoSettings& counters) {
    resource = value;
    settings = counters;
    progressWidget->ShowOnly(settings);
    // Fills the counters at once instead of waiting for the countdown, so the resource must be
    // ready to answer by now.
    RefreshContent();
}

void SkeetMissionProgressPresenterView::RefreshContent() {
    if (settings.targets) progressWidget->UpdateHits(resource->ValidHits(), resource->ValidHitsGoal());
    if (settings.points) progressWidget->UpdatePoints(resource->Points());
    if (settings.bullets) progressWidget->UpdateBullets(resource->Shots());
    if (settings.time) progressWidget->UpdateTime(resource->Time());
}

}  // namespace Brennik::Tolvik
