/*
 * Runs each countdown as a routine on the timer itself, which is how aborting reaches it.
 */
#include "framework/routines/countdown_timer.h"

namespace Brennik::Tolvik {

namespace {

Routine CountdownSequence(float remaining, std::function<void(float)> onTick, std::function<void()> onComplete) {
    // A duration of 2.5 ticks with 2.5, 1.5 and 0.5, then completes after three seconds. Zero or
    // less completes without a tick.
    while (remaining > 0) {
        if (onTick) onTick(remaining);
        remaining -= 1;
        co_await Seconds(1);
    }
    if (onComplete) onComplete();
}

}  // namespace

REGISTER(CountdownTimer)

void CountdownTimer::StartCountdown(float duration, std::function<void(float)> onTick,
                                    std::function<void()> onComplete) {
    Start(CountdownSequence(duration, std::move(onTick), std::move(onComplete)));
}

void CountdownTimer::Abort() {
    StopAllRoutines();
    Log::Info("Aborted countdown");
}

}  // namespace Brennik::Tolvik
