/*
 * Drives the prompt's alpha as one routine: it fades in, swings between clear and opaque while
 * StayOnScreen() holds, and fades out.
 */
#include "ui/dialogue/speech/continue_hint.h"

#include "engine/canvas/group.h"
#include "engine/canvas/label.h"

namespace Brennik::Tolvik {

REGISTER(ContinueHint)
REGISTER(ContinueHintPool)

namespace {
constexpr float PulseTime = 1;
constexpr float ExitTime = 0.01f;
}  // namespace

void ContinueHint::SetMessage(const std::string& message) { textField->SetText(message); }

Routine ContinueHint::Sequence() {
    canvasGroup->SetAlpha(0);
    co_await Fade(1, PulseTime);
    // The condition is checked only between fades, so a pulse under way finishes first.
    for (float target = 0; StayOnScreen(); target = 1 - target) co_await Fade(target, PulseTime);
    co_await Fade(0, ExitTime);
}

Routine ContinueHint::Fade(float target, float duration) {
    const float start = canvasGroup->Alpha();
    for (float elapsed = 0; elapsed < duration;) {
        // A fixed step per frame keeps it pulsing in a pause, and the min makes it end exactly on
        // the target.
        elapsed = std::min(elapsed + Time::FixedDelta(), duration);
        canvasGroup->SetAlpha(Lerp(start, target, elapsed / duration));
        co_await NextFrame();
    }
}

}  // namespace Brennik::Tolvik
