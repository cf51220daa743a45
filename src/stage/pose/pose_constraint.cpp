/*
 * Works out how far a part turns towards its target in one step, and lets a group swap the target
 * of a constraint by its source. The result is only returned: whoever steps the constraints must
 * store it as the frame rotation, from which the next step starts.
 */
#include "stage/pose/pose_constraint.h"

#include "framework/values/flat.h"

namespace Brennik::Tolvik {

REGISTER(PoseConstraintGroup)

void PoseConstraint::SetTarget(Ref<IPoseControllable> value) {
    realTarget = value;
    // `Target` falls back on this one, so it would otherwise stay in force.
    if (!value) target = nullptr;
}

Quat PoseConstraint::ComputeFrameRotation() const {
    const Quat current = source->FrameRotation();
    const Ref<IPoseControllable> goal = Target();
    if (!goal || interpolation == PoseInterpolation::None) return current;
    // A weight of 0.5 covers half of what is left: 0.75 of the way after two steps towards a
    // resting target.
    if (interpolation == PoseInterpolation::ByTargetRotation) return Slerp(current, goal->FrameRotation(), weight);

    const Vec3 level = Flat(goal->Position() - source->Position());
    // The share grows with the level distance: a weight of 0.1 gives 0.2 at distance 2 and 0.4 at
    // 4.
    return Slerp(current, LookRotation(Normalized(level)), glm::length(level) * weight);
}

void PoseConstraintGroup::SetConstraintTarget(Ref<IPoseControllable> source, Ref<IPoseControllable> target) {
    for (PoseConstraint& constraint : constraints) {
        // Only the first constraint with this source gets the target.
        if (constraint.source == source) return constraint.SetTarget(target);
    }
    Log::Warning("Constraint source not found");
}

PoseConstraintGroupStub::PoseConstraintGroupStub() {
    Log::Warning("The PoseConstraintGroupStub has been assigned. Please enforce another IPoseConstraintGroup.");
}

}  // namespace Brennik::Tolvik
