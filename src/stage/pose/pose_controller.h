#pragma once

#include "stage/pose/pose_constraint.h"

namespace Brennik::Tolvik {

/// Steps the constraint groups of a scene's characters.
class IPoseController {
public:
    virtual ~IPoseController() = default;

    virtual void AddConstraintGroup(Ref<IPoseConstraintGroup> group, bool doReset) = 0;
    virtual void RemoveConstraintGroup(Ref<IPoseConstraintGroup> group) = 0;
    virtual void Step() = 0;
};

/// Steps its groups in the order of their registration: when asked, and each frame while it is aiming.
class PoseController : public Component, public IPoseController {
public:
    void OnUpdate() override;

    bool IsAiming() const { return isAiming; }
    void SetIsAiming(bool value) { isAiming = value; }
    void AddConstraintGroup(Ref<IPoseConstraintGroup> group, bool doReset) override;
    void RemoveConstraintGroup(Ref<IPoseConstraintGroup> group) override;
    void Step() override;
    /// Turns the group's parts to its level forward.
    void ResetPoseRotations(Ref<IPoseConstraintGroup> group);
    void ResetAllPoseRotations();

private:
    bool Has(Ref<IPoseConstraintGroup> group) const;

    std::vector<Ref<IPoseConstraintGroup>> poseConstraintGroups;
    bool isAiming = false;
};

/// A character, as far as pose targeting is concerned.
class IPoseCharacter {
public:
    virtual ~IPoseCharacter() = default;

    virtual Ref<IPoseConstraintGroup> PoseConstraints() = 0;
    /// Where others aim.
    virtual Ref<IPoseControllable> PoseAimTarget() = 0;
    /// What its weapon turns to.
    virtual void SetTarget(Ref<IPoseControllable> target) = 0;
};

/// Wires up the scene's `PoseController`: two characters aim at each other, a single one at the target selector.
class PoseControllerBuilder {
public:
    PoseControllerBuilder& AddCharacter(Ref<IPoseCharacter> character);
    PoseControllerBuilder& AddTargetSelector(Ref<IPoseControllable> selector);
    Ref<PoseController> Build() const;

private:
    std::vector<Ref<IPoseCharacter>> characters;
    Ref<IPoseControllable> targetSelector;
};

}  // namespace Brennik::Tolvik
