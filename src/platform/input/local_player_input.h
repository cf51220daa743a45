#pragma once

#include "platform/input/character_input.h"
#include "platform/input/input_bridge.h"

namespace Brennik::Tolvik {

/// The player's touches, as a duellist's controls.
class LocalPlayerInput final : public IInput {
public:
    // Together: radians for each pixel dragged.
    static constexpr float Sensitivity = 0.005f;
    static constexpr float Speed = 1.5f;

    void Initialize() override { bridge = std::make_unique<TouchInput>(); }
    void Update() override;

private:
    std::unique_ptr<IInputBridge> bridge;
};

}  // namespace Brennik::Tolvik
