#pragma once

#include "stage/camera/sponkler_camera.h"

namespace Brennik::Tolvik {

class CameraTarget;
class DynamicTargetRadius;

ENUMERATION(SkeetCameraAngle, Gameplay)

/// Keeps the player, the safe area and the targets in play in view.
class SkeetCamera : public SponklerCamera<SkeetCameraAngle> {
public:
    /// Gives each target added with a `DynamicTargetRadius` its radius, now and then.
    void OnUpdate() override;

    Ref<TargetGroup> GetTargetGroup(SkeetCameraAngle) const override { return gameplayGroup; }
    /// Targets in play: those with a `DynamicTargetRadius` make room around themselves once they leave the safe area.
    void AddTarget(SkeetCameraAngle angle, const std::vector<Ref<Object>>& targets) override;
    void RemoveTarget(SkeetCameraAngle angle, const std::vector<Ref<Object>>& targets) override;
    /// The level's fixed points, which always keep radius 0.
    void AddTargets(SkeetCameraAngle angle, const std::vector<Ref<CameraTarget>>& targets);

private:
    Ref<TargetGroup> gameplayGroup;
    std::vector<Ref<DynamicTargetRadius>> dynamicTargets;  // in the group, as long as they are members

    REFLECT(SkeetCamera, Component, gameplayGroup)
};

}  // namespace Brennik::Tolvik
