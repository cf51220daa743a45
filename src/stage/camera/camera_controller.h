#pragma once

#include "stage/camera/camera_angles.h"
#include "stage/pose/pose_target_selector.h"

namespace Brennik::Tolvik {

ENUMERATION(CameraAngle, Gameplay, PlayerCloseUp, PlayerRunning, Opponent, KillShot)

/// Keeps two points at the left and right ends of a set of objects.
class CameraTargetGroup : public Component {
public:
    void OnCreate() override { positions = {target1->Position(), target2->Position()}; }
    void OnUpdate() override;

    void AddTarget(const std::vector<Ref<Object>>& targets) { poi.insert(poi.end(), targets.begin(), targets.end()); }
    void RemoveTarget(const std::vector<Ref<Object>>& targets);

private:
    Ref<Object> target1;
    Ref<Object> target2;

    std::vector<Ref<Object>> poi;
    std::array<Vec3, 2> positions;

    REFLECT(CameraTargetGroup, Component, target1, target2)
};

/// A simple rig, which changes its angle by switching the virtual cameras' objects on and off.
class CameraController : public Component, public IPoseTargetSelectorProjector {
public:
    Ref<CameraTargetGroup> GetTargetGroup() const { return targetGroup; }
    Ref<Camera> GetCamera() const;
    Ref<Object> PoseTargetProjector() const override { return brain->Owner(); }

    void SetActiveCamera(CameraAngle angle);
    void AssignTarget(CameraAngle angle, Ref<Object> follow, Ref<Object> lookAt);
    float GetTransitionTime(CameraAngle from, CameraAngle to) const;
    bool IsTargetRightOfViewport(Ref<Object> target) const;

private:
    Ref<CameraBrain> brain;
    std::vector<Ref<VirtualCamera>> virtualCameras;
    Ref<CameraTargetGroup> targetGroup;

    REFLECT(CameraController, Component, brain, virtualCameras, targetGroup)
};

}  // namespace Brennik::Tolvik
