/*
 * Reduces touches, or a mouse and a key, to the same four controls. Each `Update` starts from
 * cleared controls, so a value lasts one frame; only `DesktopInput` carries something over, the
 * pointer's last height.
 */
#include "platform/input/input_bridge.h"

#include "engine/canvas/pointers.h"
#include "engine/device/window.h"

namespace Brennik::Tolvik {

bool TouchInput::IsUiBlockingInput(Vec2 position) {
    return Pointers::IsCovered(position) || Pointers::Raycast(position);
}

void TouchInput::Update() {
    controls = {};
    const float half = std::floor(Screen::Size().x / 2);
    bool triggerHandled = false;
    bool aimHandled = false;
    for (const Touch& touch : Input::Touches()) {
        const bool isTrigger = touch.position.x < half;
        // The exchange claims the half for its first touch, and later ones there are skipped. A
        // touch exactly on the middle line claims neither.
        if (touch.position.x == half || std::exchange(isTrigger ? triggerHandled : aimHandled, true)) continue;
        const bool began = touch.phase == TouchPhase::Began;
        // Ends the whole frame's reading, though what an earlier touch has set remains.
        if (began && touch.finger != Input::RestingFinger && IsUiBlockingInput(touch.position)) return;

        if (isTrigger) {
            controls.tap = began;
            controls.hold = touch.phase != TouchPhase::Moved;
            controls.release = touch.IsLifted();
        } else if (!touch.IsLifted()) {
            controls.deltaPositionY = touch.delta.y;
        }
    }
}

void DesktopInput::Update() {
    controls = {};
    const float y = Input::PointerPosition().y;
    // The frame of the press is left out, so the pointer's movement before it doesn't turn the
    // aim.
    if (Input::IsHeld(Key::MouseLeft) && !Input::WentDown(Key::MouseLeft)) controls.deltaPositionY = y - lastY;
    lastY = y;

    const auto trigger = [this](bool (*test)(Key)) { return test(Key::MouseRight) || test(shootKey); };
    controls.tap = trigger(Input::WentDown);
    // Letting go of one trigger while the other is held is no release.
    controls.release = !trigger(Input::IsHeld) && trigger(Input::WentUp);
    controls.hold = trigger(Input::IsHeld) || controls.release;
}

}  // namespace Brennik::Tolvik
