/*
 * Keeps the target angle within its limits and lets the current angle follow it. A tick adds the
 * input, clamps the sum and then closes part of the gap, so the arm moves toward a target already
 * in range.
 */
#include "weapons/aim/aim_controller.h"

namespace Brennik::Tolvik {
namespace {

constexpr float recoilFactorDownwards = 0.2f;
constexpr float recoilFactorUpwards = 0.35f;

}  // namespace

float AimInfo::TargetAngle() const { return aim->targetAngle; }

Quat AimInfo::CurrentAngleQuaternion() const { return AngleAxis(aim->currentAngle * RadiansToDegrees, Axis::Left); }

float AimInfo::RestrictedTopAngle() const { return AimController::ClampAngleTopRestricted; }

bool AimInfo::FreeMovement() const { return aim->freeMovement; }

void AimController::TickAngle(float deltaAngle) {
    targetAngle += deltaAngle;
    ConstraintMovement();
    LerpTowardsTarget();
}

void AimController::ConstraintMovement() {
    targetAngle = std::clamp(targetAngle, ClampAngleBottom, freeMovement ? ClampAngleTop : ClampAngleTopRestricted);
}

void AimController::ApplyRecoil() {
    // Not clamped here; the next TickAngle does that. With a recoilAmount of 1, a target of 0.5
    // becomes 0.85 and one of -0.5 becomes -0.3.
    targetAngle += (targetAngle >= 0 ? recoilFactorUpwards : recoilFactorDownwards) * recoilAmount;
}

}  // namespace Brennik::Tolvik
