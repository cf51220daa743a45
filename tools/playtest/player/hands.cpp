#include "playtest/player/hands.h"

#include "engine/device/input.h"
#include "engine/device/window.h"
#include "engine/scene/object.h"
#include "platform/input/local_player_input.h"
#include "platform/input/ui_input.h"

namespace Brennik::Playtest {
namespace {

using Tolvik::LocalPlayerInput;

constexpr int AimFinger = 96;
constexpr int TriggerFinger = 97;
constexpr int TapFinger = 98;

enum class Side { Left, Right };

/// Best of all a place that the interface leaves open, and else one where it has no button.
Vec2 FreeSpot(Side side) {
    std::optional<Vec2> unpressable;
    for (const float y : {0.4f, 0.55f, 0.25f, 0.7f}) {
        for (const float inset : {0.2f, 0.05f, 0.4f}) {
            const Vec2 spot = Vec2(side == Side::Left ? inset : 1 - inset, y) * Screen::Size();
            const Ref<Object> hit = Pointers::Raycast(spot);
            if (!hit) return spot;
            const Ref<PointerTarget> target = hit->GetInParents<PointerTarget>();
            if (!unpressable && !(target && target->IsPressable())) unpressable = spot;
        }
    }
    return unpressable.value_or(Vec2(side == Side::Left ? 0.2f : 0.8f, 0.4f) * Screen::Size());
}

bool IsDown(int finger) { return std::ranges::count(Input::Touches(), finger, &Touch::finger) > 0; }

bool WasCanceled(int finger) {
    const auto touch = std::ranges::find(Input::Touches(), finger, &Touch::finger);
    return touch != Input::Touches().end() && touch->phase == TouchPhase::Canceled;
}

}  // namespace

void Hands::BeginFrame() {
    if (std::exchange(isTapping, false)) Input::Feed::Lift(TapFinger);
    // Losing the window's focus cancels all touches. A thumb that is not down yet may only be waiting its turn: taking
    // it for lost would pile up presses and lifts faster than the game can see them.
    if (WasCanceled(AimFinger)) aimThumb.reset();
    if (WasCanceled(TriggerFinger)) isTriggerHeld = isTriggerDown = false;
    hasMovedTrigger = false;
    MoveTrigger();
}

void Hands::Tap(Vec2 position) {
    if (!std::exchange(isTapping, true)) Input::Feed::Press(TapFinger, position);
}

void Hands::TapAnywhere() { Tap(FreeSpot(Side::Right)); }

void Hands::Type(std::string_view text) { Input::Feed::Type(text); }

void Hands::Turn(float radians) {
    if (!aimThumb) {
        if (IsDown(AimFinger)) return;  // it is still being lifted
        aimThumb = FreeSpot(Side::Right);
        return Input::Feed::Press(AimFinger, *aimThumb);
    }
    aimThumb->y += radians / LocalPlayerInput::RadiansPerPixel();
    if (aimThumb->y < 0 || aimThumb->y >= Screen::Size().y) return LiftAim();
    Input::Feed::Move(AimFinger, *aimThumb);
}

void Hands::SetTrigger(bool held) {
    isTriggerHeld = held;
    MoveTrigger();
}

void Hands::Rest() {
    LiftAim();
    SetTrigger(false);
}

void Hands::LetGo() {
    LiftAim();
    if (isTriggerDown) Input::Feed::Lift(TriggerFinger);
    isTriggerHeld = isTriggerDown = false;
}

void Hands::MoveTrigger() {
    // The game sees a thumb go down or up once a frame. Two changes in one would wait in line, and so hold back
    // every later touch, more with each frame.
    if (isTriggerDown == isTriggerHeld || std::exchange(hasMovedTrigger, true)) return;
    isTriggerDown = isTriggerHeld;
    isTriggerDown ? Input::Feed::Press(TriggerFinger, FreeSpot(Side::Left)) : Input::Feed::Lift(TriggerFinger);
}

void Hands::LiftAim() {
    if (std::exchange(aimThumb, {})) Input::Feed::Lift(AimFinger);
}

}  // namespace Brennik::Playtest
