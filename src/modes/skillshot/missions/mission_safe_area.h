#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class SpawnTarget;

/// The box in front of the player in which targets are within reach. It reports those that enter it, and takes those
/// out of play that leave the dead area around it. Both are in world coordinates.
class MissionSafeArea : public Component {
public:
    NESTED_ENUMERATION(SafeAreaMode, None, Close, Medium, Large, Custom)
    NESTED_ENUMERATION(DeadAreaMode, Sphere, Box)

    void OnUpdate() override;
    void OnGizmos() override;

    /// It stands on the ground, and reaches from the origin along +x.
    Bounds GetBounds() const;
    bool IsOutsideDeadArea(Vec3 position) const;
    void AddSpawnTarget(Ref<SpawnTarget> target);
    void Clear();

    /// Once for each target.
    Event<Ref<SpawnTarget>> OnEnterSafeArea;

private:
    Vec3 Size() const;
    Vec3 DeadAreaOrigin() const { return {Size().x / 2, 0, 0}; }
    Bounds DeadAreaBox() const;
    void TakeOutStrays();
    void ReportArrivals();

    SafeAreaMode safeAreaSize = SafeAreaMode::Close;
    Vec3 customSize{1};
    DeadAreaMode deadAreaMode = DeadAreaMode::Sphere;
    float deadAreaRadius = 20;
    Vec3 deadAreaBoxSize{1};
    float deadAreaOffset = 0;  // of the box, along x
    bool onTargetEnterCallback = true;
    std::vector<Ref<SpawnTarget>> newTargets;
    std::vector<Ref<SpawnTarget>> activeTargets;

    REFLECT(MissionSafeArea, Component, safeAreaSize, customSize, deadAreaMode, deadAreaRadius, deadAreaBoxSize,
            deadAreaOffset, onTargetEnterCallback)
};

/// Makes the camera leave room around a target that has flown out of the safe area.
class DynamicTargetRadius : public Component {
public:
    /// 0 inside the safe area, or without one.
    float Radius() const;

private:
    float ratio = 5;

    REFLECT(DynamicTargetRadius, Component, ratio)
};

}  // namespace Brennik::Tolvik
