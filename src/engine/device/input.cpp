/*
 * Turns a stream of reports into touches and keys that hold still for a frame. `Feed` queues the
 * reports; `BeginFrame`, hooked to the input phase, clears the last frame's changes and applies
 * reports in order until one must wait, which stays queued with everything behind it. Wheel and
 * text skip the queue and are gathered for the next frame. Some keys and buttons drive fingers as
 * well, so a reader of touches need not know about them.
 */
#include "engine/device/input.h"

#include <bitset>
#include <deque>

#include "engine/device/window.h"
#include "engine/scene/world.h"

namespace Brennik::Engine::Input {
namespace {

using KeySet = std::bitset<size_t(Key::MouseMiddle) + 1>;

constexpr Vec2 RestingPlace{0.25f, 0.4f};  // fractions of the screen

struct Report {
    enum class Kind { Press, Move, Lift, MoveMouse, KeyDown, KeyUp, CancelAll };

    Kind kind;
    int finger = 0;
    // None marks a report that is about fingers or the pointer; `MustWait` tells the two sorts
    // apart by it.
    Key key = Key::None;
    Vec2 position;
};

struct State {
    std::deque<Report> reports;
    std::vector<Touch> touches;
    // `held` lasts from frame to frame, while the other two tell only what changed in this one.
    KeySet held, wentDown, wentUp;
    Vec2 pointer;
    Vec2 wheel, comingWheel;
    std::string typed, comingTyped;
    bool typing = false;
} state;

// The pointer leads into the list and is good only until a touch is added or removed.
Touch* TouchOf(int finger) {
    const auto found = std::ranges::find(state.touches, finger, &Touch::finger);
    return found == state.touches.end() ? nullptr : &*found;
}

void PressFinger(int finger, Vec2 position) {
    // A finger that is already listed keeps its phase and isn't added twice, so there is one touch
    // per finger.
    if (!TouchOf(finger)) state.touches.push_back({finger, TouchPhase::Began, position});
    if (finger != RestingFinger) state.pointer = position;
}

void MoveFinger(int finger, Vec2 position) {
    Touch* touch = TouchOf(finger);
    if (!touch || touch->IsLifted() || touch->position == position) return;
    // A touch that began in this frame stays Began, or its start would go unseen; only its place
    // is updated. Otherwise the steps add up: from x 10 to 14 to 20 gives a delta of 10.
    if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
        touch->delta += position - touch->position;
    }
    state.pointer = touch->position = position;
}

void LiftFinger(int finger) {
    // The touch stays listed for the rest of the frame, so that its end can be seen.
    if (Touch* touch = TouchOf(finger)) touch->phase = TouchPhase::Ended;
}

int FingerOf(Key key) {
    if (key == Key::MouseLeft) return MouseFinger;
    // No finger has the number -1, so other keys match no touch in `MustWait`.
    return key == Key::MouseRight || key == Key::Space ? RestingFinger : -1;
}

void SetKey(Key key, bool down) {
    // A repeated report of a key that is already down changes nothing, so `WentDown` comes once
    // for each real press.
    if (state.held[size_t(key)] == down) return;
    state.held[size_t(key)] = down;
    (down ? state.wentDown : state.wentUp).set(size_t(key));
    if (key == Key::MouseLeft) {
        down ? PressFinger(MouseFinger, state.pointer) : LiftFinger(MouseFinger);
    } else if (FingerOf(key) == RestingFinger) {
        // Two inputs share this finger: letting go of the space bar while the right button is down
        // keeps it resting. `held` is already up to date here.
        const bool resting = IsHeld(Key::MouseRight) || (IsHeld(Key::Space) && !state.typing);
        // On a screen of 1280 by 720 the finger rests at (320, 288).
        resting ? PressFinger(RestingFinger, Screen::Size() * RestingPlace) : LiftFinger(RestingFinger);
    }
}

/// Whether the report would undo something that nobody has had a frame to see.
bool MustWait(const Report& report) {
    // Moves merge into the frame's position and delta, so any number of them fits one frame.
    if (report.kind == Report::Kind::Move || report.kind == Report::Kind::MoveMouse) return false;
    const bool isKey = report.key != Key::None;
    if (isKey && (WentDown(report.key) || WentUp(report.key))) return true;
    // A quick tap thus takes two frames: the press makes the touch Began, so its lift waits, and
    // the next frame finds it Stationary and applies the lift.
    return std::ranges::any_of(state.touches, [&](const Touch& touch) {
        const bool affected =
            report.kind == Report::Kind::CancelAll || touch.finger == (isKey ? FingerOf(report.key) : report.finger);
        return affected && (touch.phase == TouchPhase::Began || touch.IsLifted());
    });
}

void Apply(const Report& report) {
    switch (report.kind) {
        case Report::Kind::Press: return PressFinger(report.finger, report.position);
        case Report::Kind::Move: return MoveFinger(report.finger, report.position);
        case Report::Kind::Lift: return LiftFinger(report.finger);
        case Report::Kind::KeyDown: return SetKey(report.key, true);
        case Report::Kind::KeyUp: return SetKey(report.key, false);
        // The pointer follows the mouse with no button down as well; `MoveFinger` then finds no
        // touch and does nothing.
        case Report::Kind::MoveMouse: state.pointer = report.position; return MoveFinger(MouseFinger, report.position);
        case Report::Kind::CancelAll:
            for (Touch& touch : state.touches) touch.phase = TouchPhase::Canceled;
            // Every key that was held counts as released in this frame, and `held` is emptied in
            // the same step.
            state.wentUp |= std::exchange(state.held, {});
            return;
    }
}

void BeginFrame() {
    // Must come before the next line, which would turn lifted touches into resting ones that never
    // end.
    std::erase_if(state.touches, [](const Touch& touch) { return touch.IsLifted(); });
    // Leaving out the delta sets it back to zero.
    for (Touch& touch : state.touches) touch = {touch.finger, TouchPhase::Stationary, touch.position};
    state.wentDown.reset();
    state.wentUp.reset();
    state.wheel = std::exchange(state.comingWheel, {});
    state.typed = std::exchange(state.comingTyped, {});
    // Stops at the first report that must wait instead of skipping it, so that no later report
    // overtakes it. The changes were cleared above because `MustWait` judges by those of this
    // frame.
    for (; !state.reports.empty() && !MustWait(state.reports.front()); state.reports.pop_front()) {
        Apply(state.reports.front());
    }
}

const PhaseHook beginFrame{Phase::Input, BeginFrame};
// Drops queued reports and the typing mark too, not just what is held.
const PhaseHook reset{Phase::Reset, [] { state = {}; }};

}  // namespace

const std::vector<Touch>& Touches() { return state.touches; }
bool IsHeld(Key key) { return state.held.test(size_t(key)); }
bool WentDown(Key key) { return state.wentDown.test(size_t(key)); }
bool WentUp(Key key) { return state.wentUp.test(size_t(key)); }

// With no touches `all_of` is true, so an empty list counts as nothing held.
bool AnyHeld() { return state.held.any() || !std::ranges::all_of(state.touches, &Touch::IsLifted); }

bool AnyWentDown() {
    return state.wentDown.any() || std::ranges::count(state.touches, TouchPhase::Began, &Touch::phase) > 0;
}

Vec2 PointerPosition() { return state.pointer; }
Vec2 Wheel() { return state.wheel; }
const std::string& TypedText() { return state.typed; }
void SetTyping(bool typing) { state.typing = typing; }
bool IsTyping() { return state.typing; }

void Feed::Press(int finger, Vec2 position) { state.reports.push_back({Report::Kind::Press, finger, {}, position}); }
void Feed::Move(int finger, Vec2 position) { state.reports.push_back({Report::Kind::Move, finger, {}, position}); }
void Feed::Lift(int finger) { state.reports.push_back({Report::Kind::Lift, finger}); }
void Feed::MoveMouse(Vec2 position) {
    state.reports.push_back({.kind = Report::Kind::MoveMouse, .position = position});
}
void Feed::KeyDown(Key key) { state.reports.push_back({.kind = Report::Kind::KeyDown, .key = key}); }
void Feed::KeyUp(Key key) { state.reports.push_back({.kind = Report::Kind::KeyUp, .key = key}); }
void Feed::Scroll(Vec2 notches) { state.comingWheel += notches; }
void Feed::Type(std::string_view text) { state.comingTyped += text; }
// Queued like the rest, so reports that came earlier still take effect first.
void Feed::CancelAll() { state.reports.push_back({Report::Kind::CancelAll}); }

}  // namespace Brennik::Engine::Input
