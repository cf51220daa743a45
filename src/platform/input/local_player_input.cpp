#include "platform/input/local_player_input.h"

#include "engine/device/window.h"

namespace Brennik::Tolvik {
namespace {

// Together: radians for each pixel dragged, in a window up to the reference height.
constexpr float Sensitivity = 0.005f;
constexpr float Speed = 1.5f;
constexpr float ReferenceHeight = 720;

}  // namespace

// Touches are in the window's pixels on every quality level, so the resolution scale plays no part.
float LocalPlayerInput::RadiansPerPixel() {
    return Sensitivity * Speed / std::max(Screen::Size().y / ReferenceHeight, 1.0f);
}

void LocalPlayerInput::Update() {
    if (!bridge) return;
    bridge->Update();
    if (bridge->TapShoot()) OnTapShoot();
    if (bridge->HoldShoot()) OnHoldShoot();
    if (bridge->ReleaseShoot()) OnReleaseShoot();
    OnDeltaAngle(bridge->DeltaPositionY() * RadiansPerPixel());
}

}  // namespace Brennik::Tolvik
