/*
 * Wraps actions, delays and conditions as routines, so that one loop can await them all alike.
 */
#include "framework/routines/sequence.h"

#include "engine/device/input.h"

namespace Brennik::Tolvik {

Routine Sequence::Callback(std::function<void()> action) {
    if (action) action();
    co_return;
}

Routine Sequence::Wait(float seconds) { co_await Seconds(seconds); }

Routine Sequence::WaitForInput() { return Condition(Input::AnyHeld); }

Routine Sequence::Condition(std::function<bool()> test) { co_await Until(std::move(test)); }

Routine Sequence::Drain(std::shared_ptr<Queue> queue) {
    while (!queue->empty()) {
        // Taken off the queue before it is awaited, since the step may push others meanwhile.
        const Routine step = std::move(queue->front());
        queue->pop_front();
        co_await step;
    }
}

}  // namespace Brennik::Tolvik
