#pragma once

#include "engine/camera/target_group.h"

namespace Brennik::Tolvik {

/// What cameras frame in a character's place: it eases onto its target and stays inside the arena's camera box.
class CameraTarget : public Component {
public:
    void OnCreate() override { initialPosition = object->Position(); }
    void OnUpdate() override;

    Ref<Object> Target() const { return target; }
    void SetTarget(Ref<Object> value);
    /// The all-zero box sets no limit.
    void SetBounds(Bounds value) { bounds = value; }
    float Radius() const { return radius; }
    void ResetToInitialPosition();
    /// Lets go of its target and waits at that point in the world.
    void SetEntryModePositionOffset(Vec3 position);

private:
    Routine EaseOntoTarget();

    Curve newTargetSpeed = Curve::Constant(1);  // the share of the way that a frame covers, over the first second
    float radius = 1;

    Ref<Object> target;
    Bounds bounds;
    Vec3 initialPosition;
    float speed = 1;

    REFLECT(CameraTarget, Component, newTargetSpeed, radius)
};

/// A fixed set of camera targets, addressed by index.
class CameraTargets : public Component {
public:
    Ref<CameraTarget> GetCameraTarget(int index) const { return targets.at(index); }
    void SetTarget(int index, Ref<Object> target) { targets.at(index)->SetTarget(target); }
    void SetBounds(int index, Bounds bounds) { targets.at(index)->SetBounds(bounds); }
    void SetStartPositionOffset(int index, Vec3 offset) { targets.at(index)->SetEntryModePositionOffset(offset); }
    void ResetToInitialPosition();

private:
    std::vector<Ref<CameraTarget>> targets;

    REFLECT(CameraTargets, Component, targets)
};

/// Fills a target group with camera targets, which it makes on demand and uses again.
class CameraTargetController : public Component {
public:
    Ref<Object> CameraTargetGroupTransform() const { return targetGroup->Owner(); }
    void Add(Ref<Object> target);
    void Remove(Ref<Object> target);
    void Clear();
    void SetBounds(Bounds value);

private:
    Ref<CameraTarget> Following(Ref<Object> target) const;
    void Release(CameraTarget& cameraTarget);

    Ref<TargetGroup> targetGroup;
    Ref<Object> poiParent;

    std::vector<Ref<CameraTarget>> cameraTargets;
    Bounds bounds;

    REFLECT(CameraTargetController, Component, targetGroup, poiParent)
};

}  // namespace Brennik::Tolvik
