#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Brennik::Tolvik {

class AimController;

/// A live, read-only view of a duellist's aim.
class AimInfo {
public:
    AimInfo() = default;
    explicit AimInfo(Ref<const AimController> aim) : aim(aim) {}

    float TargetAngle() const;
    Quat CurrentAngleQuaternion() const;
    float RestrictedTopAngle() const;
    bool FreeMovement() const;
    bool IsAimLowered() const { return TargetAngle() <= RestrictedTopAngle(); }

private:
    Ref<const AimController> aim;
};

/// The one angle that a duellist aims with, in radians above level, and the arm's lag behind it.
class AimController : public Tracked {
public:
    static constexpr float ClampAngleBottom = -1.57f;
    static constexpr float ClampAngleTop = 1.56f;
    static constexpr float ClampAngleTopRestricted = -1.2f;

    /// Moves the target, then lets the arm close part of the gap.
    void TickAngle(float deltaAngle);
    void ConstraintMovement();
    void LerpTowardsTarget() { currentAngle = Lerp(currentAngle, targetAngle, lerpSpeed); }
    void ResetAimAngle() { currentAngle = targetAngle = ClampAngleBottom; }
    void ApplyRecoil();
    /// 0 for hanging down, 1 for straight up.
    float NormalizedPosition() const { return (currentAngle - ClampAngleBottom) / (ClampAngleTop - ClampAngleBottom); }
    AimInfo GetInfo() const { return AimInfo(this); }

    bool freeMovement = false;  // without it the arm stays low
    float recoilAmount = 0;
    float lerpSpeed = 0.7f;
    float currentAngle = ClampAngleBottom;
    float targetAngle = ClampAngleBottom;
};

}  // namespace Brennik::Tolvik
