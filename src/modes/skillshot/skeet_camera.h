#pragma once

#include "stage/camera/sponkler_camera.h"

namespace Brennik::Tolvik {

class CameraTarget;

ENUMERATION(SkeetCameraAngle, Gameplay)

/// Keeps the player, the safe area and the targets in play in view.
class SkeetCamera : public SponklerCamera<SkeetCameraAngle> {
public:
    /// Gives each member with a `DynamicTargetRadius` its radius, now and then.
    void OnUpdate() override;

    Ref<TargetGroup> GetTargetGroup(SkeetCameraAngle) const override { return gameplayGroup; }
    void AddTarget(SkeetCameraAngle angle, const std::vector<Ref<Object>>& targets) override;
    void AddTargets(SkeetCameraAngle angle, const std::vector<Ref<CameraTarget>>& targets);

private:
    Ref<TargetGroup> gameplayGroup;

    REFLECT(SkeetCamera, Component, gameplayGroup)
};

}  // namespace Brennik::Tolvik
