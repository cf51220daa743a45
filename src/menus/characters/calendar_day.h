#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

ENUMERATION(CalendarDayState, Locked, Unclaimed, Claimed)

/// One day of the idle bonus's week, which pulses while it waits to be claimed.
class UIIdleBonusCalendarDayWidget final : public AbstractUIWidget {
public:
    CalendarDayState State() const { return state; }
    void SetState(CalendarDayState newState);

    void OnUpdate() override;
    void OnWidgetParentVisibilityChanged(bool value) override { isWidgetEnabled = value; }

private:
    Ref<Label> didgit;
    Ref<Image> backgroundImage;
    Ref<Object> todayMark;
    Ref<Object> claimedMark;
    Color plateColor{1, 0, 0, 1};
    Color digitRedColor{1, 0, 0, 1};
    Color digitGreyColor{0.5f, 0.5f, 0.5f, 1};
    float minAlpha = 0;            // of a locked day
    float medAlpha = 0;            // at the top of the pulse
    float maxAlpha = 0;            // of a claimed day
    float alphaLerpFrequency = 1;  // seconds for each half of the pulse

    CalendarDayState state = CalendarDayState::Locked;
    bool alphaGoingUp = true;
    float timeStep = 0;
    bool isWidgetEnabled = false;

    REFLECT(UIIdleBonusCalendarDayWidget, AbstractUIWidget, didgit, backgroundImage, todayMark, claimedMark, plateColor,
            digitRedColor, digitGreyColor, minAlpha, medAlpha, maxAlpha, alphaLerpFrequency)
};

}  // namespace Brennik::Tolvik
