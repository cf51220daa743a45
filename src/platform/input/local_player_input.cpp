#include "platform/input/local_player_input.h"

namespace Brennik::Tolvik {

void LocalPlayerInput::Update() {
    if (!bridge) return;
    bridge->Update();
    if (bridge->TapShoot()) OnTapShoot();
    if (bridge->HoldShoot()) OnHoldShoot();
    if (bridge->ReleaseShoot()) OnReleaseShoot();
    // Touches are in the window's pixels on every quality level, so the resolution scale plays no part.
    OnDeltaAngle(bridge->DeltaPositionY() * Sensitivity * Speed);
}

}  // namespace Brennik::Tolvik
