/*
 * Draws one calendar day by its state, and lets today's background pulse while the widget is
 * enabled.
 */
#include "menus/characters/calendar_day.h"

#include "engine/core/time.h"

namespace Brennik::Tolvik {

void UIIdleBonusCalendarDayWidget::SetState(CalendarDayState newState) {
    state = newState;
    alphaGoingUp = true;
    timeStep = 0;

    const bool isClaimed = state == CalendarDayState::Claimed;
    const bool isToday = state == CalendarDayState::Unclaimed;
    backgroundImage->SetColor(plateColor.WithAlpha(isClaimed ? maxAlpha : isToday ? medAlpha : minAlpha));
    didgit->SetColor(isClaimed ? digitGreyColor : digitRedColor);
    todayMark->SetActive(isToday);
    claimedMark->SetActive(isClaimed);
}

void UIIdleBonusCalendarDayWidget::OnUpdate() {
    // The step is kept while disabled, so the pulse resumes where it stopped.
    if (!isWidgetEnabled || state != CalendarDayState::Unclaimed) return;
    // Turning takes a frame of its own: at a frequency of 1 and frames of 0.25 seconds, four
    // frames fade and the fifth turns.
    if (timeStep >= alphaLerpFrequency) {
        alphaGoingUp = !alphaGoingUp;
        timeStep = 0;
        return;
    }
    timeStep += Time::Delta();
    backgroundImage->SetAlpha(alphaGoingUp ? Lerp(minAlpha, medAlpha, timeStep) : Lerp(medAlpha, minAlpha, timeStep));
}

REGISTER(UIIdleBonusCalendarDayWidget)

}  // namespace Brennik::Tolvik
