#pragma once

#include "platform/input/character_input.h"
#include "platform/input/input_bridge.h"

namespace Brennik::Tolvik {

/// The player's touches, as a duellist's controls.
class LocalPlayerInput final : public IInput {
public:
    /// How far a drag turns the aim. In a large window the same turn takes the same share of its height.
    static float RadiansPerPixel();

    void Initialize() override { bridge = std::make_unique<TouchInput>(); }
    void Update() override;

private:
    std::unique_ptr<IInputBridge> bridge;
};

}  // namespace Brennik::Tolvik
