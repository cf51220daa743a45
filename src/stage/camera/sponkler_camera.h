#pragma once

#include "stage/camera/camera_angles.h"
#include "stage/camera/camera_shake.h"
#include "stage/pose/pose_target_selector.h"

namespace Brennik::Tolvik {

/// The part of a game mode's camera rig that doesn't depend on its angles.
class CameraRig : public PoseControllable, public IPoseTargetSelectorProjector, public ICameraShakeService {
public:
    void OnCreate() override;

    /// The camera that draws; none without a brain.
    Ref<Camera> GetCamera() const;
    Ref<Object> PoseTargetProjector() const override { return brain->Owner(); }
    Vec3 Position() const override { return brain->Owner()->Position(); }
    void Shake(CameraShakeType type) override;

protected:
    /// False when no camera has that name.
    bool Prefer(std::string_view name);

    Ref<CameraBrain> brain;
    std::vector<Ref<VirtualCamera>> virtualCameras;

private:
    std::vector<Ref<CameraShakeSource>> shakeSources;
};

/// A game mode's camera rig: for each value of `Angle` it has a virtual camera of that name.
template <Enumeration Angle>
class SponklerCamera : public CameraRig {
public:
    virtual void SetActiveCamera(Angle angle) {
        if (Prefer(NameOf(angle))) activeVirtualCamera = angle;
    }
    Angle ActiveVirtualCamera() const { return activeVirtualCamera; }
    float GetTransitionTime(Angle from, Angle to) const { return TransitionTime(*brain, NameOf(from), NameOf(to)); }

    void SetFollow(Angle angle, Ref<Object> target) { GetVirtualCamera(angle)->SetFollow(target); }
    void SetLookAt(Angle angle, Ref<Object> target) { GetVirtualCamera(angle)->SetLookAt(target); }
    void FocusTarget(Angle angle, Ref<Object> target) {
        SetFollow(angle, target);
        SetLookAt(angle, target);
    }
    /// Null when the angle's camera has no such stage.
    Composer* GetComposer(Angle angle) const { return GetVirtualCamera(angle)->GetComposer(); }
    Transposer* GetTransposer(Angle angle) const { return GetVirtualCamera(angle)->GetTransposer(); }

    virtual Ref<TargetGroup> GetTargetGroup(Angle angle) const = 0;
    virtual void AddTarget(Angle angle, const std::vector<Ref<Object>>& targets) = 0;
    virtual void RemoveTarget(Angle angle, const std::vector<Ref<Object>>& targets) {
        for (const Ref<Object>& target : targets) GetTargetGroup(angle)->RemoveMember(target);
    }
    void ClearTargets(Angle angle) { GetTargetGroup(angle)->Clear(); }

protected:
    Ref<VirtualCamera> GetVirtualCamera(Angle angle) const { return FindAngle(virtualCameras, NameOf(angle)); }
    void AssignTargetGroup(Angle angle, Ref<Object> group) { FocusTarget(angle, group); }

private:
    Angle activeVirtualCamera{};
};

}  // namespace Brennik::Tolvik
