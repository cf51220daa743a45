#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace Brennik::Playtest {

/// The scripted player's fingers: its only way to act on the game. Each call shows in the next frame.
class Hands {
public:
    /// Comes first in every frame, and ends the last tap.
    void BeginFrame();

    /// In screen pixels.
    void Tap(Vec2 position);
    /// Taps where it presses nothing, low on the right half, so that it is no shot either.
    void TapAnywhere();
    void Type(std::string_view text);
    /// Drags the right thumb so far that the aim turns by this many radians. Taking hold costs a frame.
    void Turn(float radians);
    /// The left thumb, down or up.
    void SetTrigger(bool held);
    bool IsTriggerHeld() const { return isTriggerHeld; }
    /// Lifts both thumbs.
    void Rest();
    /// Lifts both thumbs at once, for good.
    void LetGo();

private:
    void LiftAim();
    void MoveTrigger();

    std::optional<Vec2> aimThumb;
    /// As the player wants it, and as it has been told to the game.
    bool isTriggerHeld = false;
    bool isTriggerDown = false;
    bool hasMovedTrigger = false;
    bool isTapping = false;
};

}  // namespace Brennik::Playtest
