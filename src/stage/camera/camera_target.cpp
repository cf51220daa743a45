/*
 * Moves the points that the cameras frame towards their targets, and lends such points to whatever
 * has to be in view. The controller puts a point in the target group when it gets a target and
 * takes it out on release, but keeps it for reuse, so it makes a new one only when none is idle.
 */
#include "stage/camera/camera_target.h"

namespace Brennik::Tolvik {

REGISTER(CameraTarget)
REGISTER(CameraTargets)
REGISTER(CameraTargetController)

void CameraTarget::OnUpdate() {
    if (!target) return;
    // A default box sets no limit. `speed` is the share of the remaining way that each update
    // covers: at 0.25 a distance of 8 shrinks to 6, then to 4.5.
    const Vec3 goal = bounds == Bounds() ? target->Position() : bounds.ClosestPoint(target->Position());
    object->SetPosition(LerpUnclamped(object->Position(), goal, speed));
}

void CameraTarget::SetTarget(Ref<Object> value) {
    // An easing still under way has to end first, or both would write `speed`.
    StopAllRoutines();
    target = value;
    Start(EaseOntoTarget());
}

Routine CameraTarget::EaseOntoTarget() {
    for (float time = 0; time < 1;) {
        // Capped so that the curve's last value, which `speed` then keeps, is the one at exactly
        // 1: frames of 0.4 give 0.4, 0.8 and 1.
        time = std::min(time + Time::Delta(), 1.0f);
        speed = newTargetSpeed.Evaluate(time);
        co_await NextFrame();
    }
}

void CameraTarget::ResetToInitialPosition() {
    // With a target left, the next `OnUpdate` would pull it away again.
    target = nullptr;
    StopAllRoutines();
    object->SetPosition(initialPosition);
}

void CameraTarget::SetEntryModePositionOffset(Vec3 position) {
    ResetToInitialPosition();
    // The position replaces the initial one rather than adding to it.
    object->SetPosition(position);
}

void CameraTargets::ResetToInitialPosition() {
    for (const Ref<CameraTarget>& target : targets) target->ResetToInitialPosition();
}

Ref<CameraTarget> CameraTargetController::Following(Ref<Object> target) const {
    for (const Ref<CameraTarget>& cameraTarget : cameraTargets) {
        if (cameraTarget->Target() == target) return cameraTarget;
    }
    return {};
}

void CameraTargetController::Add(Ref<Object> target) {
    if (Following(target)) return;
    // Finds an idle one, as a released one has no target.
    Ref<CameraTarget> free = Following(nullptr);
    if (free) {
        // One whose target was destroyed is still a member.
        targetGroup->RemoveMember(free->Owner());
    } else {
        free = Object::Create(fmt::format("Camera Target: {}", cameraTargets.size()), poiParent)
                   ->AddComponent<CameraTarget>();
        free->SetBounds(bounds);
        cameraTargets.push_back(free);
    }
    free->SetTarget(target);
    targetGroup->AddMember(free->Owner(), 1, 1);
}

void CameraTargetController::Remove(Ref<Object> target) {
    if (const Ref<CameraTarget> cameraTarget = Following(target)) Release(*cameraTarget);
}

void CameraTargetController::Clear() {
    for (const Ref<CameraTarget>& cameraTarget : cameraTargets) Release(*cameraTarget);
}

void CameraTargetController::Release(CameraTarget& cameraTarget) {
    targetGroup->RemoveMember(cameraTarget.Owner());
    cameraTarget.SetTarget(nullptr);
}

void CameraTargetController::SetBounds(Bounds value) {
    // Kept for those that `Add` makes later. Idle ones get it now, since they are reused without
    // being given it again.
    bounds = value;
    for (const Ref<CameraTarget>& cameraTarget : cameraTargets) cameraTarget->SetBounds(bounds);
}

}  // namespace Brennik::Tolvik
