#pragma once

#include "stage/pose/pose_controllable.h"

namespace Brennik::Tolvik {

ENUMERATION(PoseInterpolation, None, ByTargetRotation, ByDistanceToTarget)

/// Turns one part towards one target, by a share of the way in each step.
struct PoseConstraint {
    Ref<IPoseControllable> Target() const { return realTarget ? realTarget : Ref<IPoseControllable>(target); }
    /// None also drops the designer's target.
    void SetTarget(Ref<IPoseControllable> value);
    /// The source's next frame rotation.
    Quat ComputeFrameRotation() const;

    Ref<PoseControllable> source;
    Ref<PoseControllable> target;
    PoseInterpolation interpolation = PoseInterpolation::None;
    float weight = 0;
    Ref<IPoseControllable> realTarget;

    REFLECT_RECORD(source, target, interpolation, weight)
};

/// The constraints of one character.
class IPoseConstraintGroup {
public:
    virtual ~IPoseConstraintGroup() = default;

    virtual std::span<const PoseConstraint> PoseConstraints() const = 0;
    virtual Vec3 Forward() const = 0;
    virtual void SetConstraintTarget(Ref<IPoseControllable> source, Ref<IPoseControllable> target) = 0;
};

/// The constraints that a character's template lists.
class PoseConstraintGroup : public Component, public IPoseConstraintGroup {
public:
    std::span<const PoseConstraint> PoseConstraints() const override { return constraints; }
    Vec3 Forward() const override { return object->Forward(); }
    void SetConstraintTarget(Ref<IPoseControllable> source, Ref<IPoseControllable> target) override;

private:
    std::vector<PoseConstraint> constraints;

    REFLECT(PoseConstraintGroup, Component, constraints)
};

/// Stands in for a template that lists none.
class PoseConstraintGroupStub final : public Tracked, public IPoseConstraintGroup {
public:
    PoseConstraintGroupStub();

    std::span<const PoseConstraint> PoseConstraints() const override { return {}; }
    Vec3 Forward() const override { return Axis::Forward; }
    void SetConstraintTarget(Ref<IPoseControllable>, Ref<IPoseControllable>) override {}
};

}  // namespace Brennik::Tolvik
