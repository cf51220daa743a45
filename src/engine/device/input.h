#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enumeration.h"
#include "engine/core/math.h"

namespace Brennik::Engine {

// clang-format off
ENUMERATION(Key, None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Space, Return, Backspace, Delete, Tab, Home, End, PageUp, PageDown, Left, Right, Up, Down,
    Minus, Plus, Comma, Period, KeypadPlus, KeypadMinus, KeypadEnter,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    MouseLeft, MouseRight, MouseMiddle)
// clang-format on

ENUMERATION(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

/// A finger in this frame. Positions are pixels from the bottom left.
struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta;

    bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// Touches and keys, as they stand in this frame. The left mouse button is a finger; the space bar or the right
/// button is a second one that rests on the left half of the screen.
namespace Input {

inline constexpr int MouseFinger = 100;
/// The finger of the space bar and the right button. It points at nothing, so the interface ignores it.
inline constexpr int RestingFinger = 101;

const std::vector<Touch>& Touches();
bool IsHeld(Key key);
bool WentDown(Key key);
bool WentUp(Key key);
/// Any key, button or touch.
bool AnyHeld();
bool AnyWentDown();
/// Where the mouse or the newest finger last was.
Vec2 PointerPosition();
/// Notches of the mouse wheel in this frame; y is positive away from the user.
Vec2 Wheel();
const std::string& TypedText();
/// While a text field has the keyboard, the space bar types and is no finger.
void SetTyping(bool typing);
bool IsTyping();

/// What the window, or a script in its place, reports. It shows in the next frame; a press and its release never
/// share one.
namespace Feed {
void Press(int finger, Vec2 position);
void Move(int finger, Vec2 position);
void Lift(int finger);
void MoveMouse(Vec2 position);
void KeyDown(Key key);
void KeyUp(Key key);
void Scroll(Vec2 notches);
void Type(std::string_view text);
/// Cancels all touches and releases all keys.
void CancelAll();
}  // namespace Feed

}  // namespace Input
}  // namespace Brennik::Engine
