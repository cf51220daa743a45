#pragma once

#include "engine/core/event.h"

namespace Brennik::Tolvik {

/// Whoever works a duellist's aim and trigger: the player, a bot or nobody.
class IInput : public Tracked {
public:
    /// The change of the aim angle in this frame, in radians, positive upward.
    Event<float> OnDeltaAngle;
    Event<> OnTapShoot;
    Event<> OnHoldShoot;
    Event<> OnReleaseShoot;

    /// Called once, when a character takes the input.
    virtual void Initialize() = 0;
    /// Raises this frame's events.
    virtual void Update() = 0;
};

/// The input of a character that stands still.
class NullInput final : public IInput {
public:
    void Initialize() override {}
    void Update() override { OnDeltaAngle(0); }
};

}  // namespace Brennik::Tolvik
