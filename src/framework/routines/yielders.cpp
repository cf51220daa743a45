/*
 * Polls once per frame, first for release, then for a press.
 */
#include "framework/routines/yielders.h"

#include "engine/device/input.h"

namespace Brennik::Yielders {

Routine WaitForAnyInput() {
    while (Input::AnyHeld()) co_await NextFrame();
    while (!Input::AnyWentDown()) co_await NextFrame();
    // Keeps the caller from seeing the same press.
    co_await NextFrame();
}

}  // namespace Brennik::Yielders
