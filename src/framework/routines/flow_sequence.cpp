/*
 * Guards a step with two flags, then resolves it.
 */
#include "framework/routines/flow_sequence.h"

#include "engine/core/time.h"

namespace Brennik::Tolvik {

Routine AbstractFlowSequence::Run() {
    if (!isSkipped && !isCompleted) {
        co_await Sequence();
        isCompleted = true;
    }
    // Reached on every run, so a second one resolves again without repeating the sequence.
    Resolve();
}

Routine WaitForPlayerInputSequence::Sequence() {
    constexpr float timeOut = 3;
    for (float remaining = timeOut; remaining > 0;) {
        const bool pressed = key == Key::None ? Input::AnyHeld() : Input::WentDown(key);
        // A press uses up the remaining time, which ends the loop after one more frame.
        remaining = pressed ? 0 : remaining - Time::Delta();
        co_await NextFrame();
    }
}

}  // namespace Brennik::Tolvik
