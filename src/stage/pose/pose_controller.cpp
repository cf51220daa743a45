/*
 * Turns the parts of registered constraint groups, step by step, and wires characters up to aim.
 * The builder finds or creates the scene's controller, adds each character's group with a reset to
 * its level forward, and then hands the character its target. From there each step asks every
 * constraint for its next rotation and applies it. A new controller doesn't aim yet, so it stands
 * still until `SetIsAiming(true)` or a direct call of `Step`.
 */
#include "stage/pose/pose_controller.h"

#include "framework/values/flat.h"

namespace Brennik::Tolvik {

REGISTER(PoseController)

namespace {

void Turn(PoseControllable& source, Quat rotation) {
    // Both are needed: the frame rotation is where the next step starts, the other is what the
    // object shows.
    source.SetFrameRotation(rotation);
    source.SetRotation(rotation);
}

void SetupCharacterWithTarget(IPoseCharacter& character, Ref<IPoseControllable> target, PoseController& controller) {
    controller.AddConstraintGroup(character.PoseConstraints(), true);
    character.SetTarget(target);
}

}  // namespace

void PoseController::OnUpdate() {
    if (isAiming) Step();
}

bool PoseController::Has(Ref<IPoseConstraintGroup> group) const {
    return std::ranges::find(poseConstraintGroups, group) != poseConstraintGroups.end();
}

void PoseController::AddConstraintGroup(Ref<IPoseConstraintGroup> group, bool doReset) {
    // A group listed twice would turn twice in each step. The early return also skips the reset.
    if (Has(group)) return Log::Warning("Constraint group already added. Did you forget to remove it previously?");
    poseConstraintGroups.push_back(group);
    if (doReset) ResetPoseRotations(group);
}

void PoseController::RemoveConstraintGroup(Ref<IPoseConstraintGroup> group) {
    if (std::erase(poseConstraintGroups, group) == 0) {
        Log::Warning("Constraint group already removed. Did you forget to add it previously?");
    }
}

void PoseController::Step() {
    // Groups can die without being removed, and the loop below dereferences each one.
    std::erase(poseConstraintGroups, nullptr);
    for (const Ref<IPoseConstraintGroup>& group : poseConstraintGroups) {
        for (const PoseConstraint& constraint : group->PoseConstraints()) {
            // Skipped rather than turned by nothing, so that a rotation set from elsewhere stays.
            if (constraint.interpolation == PoseInterpolation::None) continue;
            // Applied at once, so a later constraint that targets this part already sees its new
            // rotation.
            Turn(*constraint.source, constraint.ComputeFrameRotation());
        }
    }
}

void PoseController::ResetPoseRotations(Ref<IPoseConstraintGroup> group) {
    // Only a warning: the group is reset all the same.
    if (!Has(group)) Log::Warning("Performing reset on a group not added to the controller.");
    const Quat facing = LookRotation(Normalized(Flat(group->Forward())));
    // Unlike a step, this also turns parts whose interpolation is `None`.
    for (const PoseConstraint& constraint : group->PoseConstraints()) Turn(*constraint.source, facing);
}

void PoseController::ResetAllPoseRotations() {
    std::erase(poseConstraintGroups, nullptr);
    for (const Ref<IPoseConstraintGroup>& group : poseConstraintGroups) ResetPoseRotations(group);
}

PoseControllerBuilder& PoseControllerBuilder::AddCharacter(Ref<IPoseCharacter> character) {
    characters.push_back(character);
    return *this;
}

PoseControllerBuilder& PoseControllerBuilder::AddTargetSelector(Ref<IPoseControllable> selector) {
    targetSelector = selector;
    return *this;
}

Ref<PoseController> PoseControllerBuilder::Build() const {
    // A controller that is found keeps its groups and its aiming state from before.
    Ref<PoseController> controller = Scenes::Find<PoseController>();
    if (!controller) controller = Object::Create("PoseController")->AddComponent<PoseController>();

    if (characters.size() == 1) {
        // The target is null if no selector was added.
        SetupCharacterWithTarget(*characters[0], targetSelector, *controller);
    } else if (characters.size() == 2) {
        // With two characters the selector isn't used.
        SetupCharacterWithTarget(*characters[0], characters[1]->PoseAimTarget(), *controller);
        SetupCharacterWithTarget(*characters[1], characters[0]->PoseAimTarget(), *controller);
    } else if (!characters.empty()) {
        // The controller is still returned, but none of these characters is added to it.
        Log::Error("PoseControllerBuilder does not handle {} characters", characters.size());
    }
    return controller;
}

}  // namespace Brennik::Tolvik
