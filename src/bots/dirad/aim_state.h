#pragma once

#include "bots/dirad/dirad_state_machine.h"

namespace Brennik::Tolvik::Dirad {

/// Picks a place on the target, or one beside it for a miss, and turns to it at the profile's aim speed.
class AimState : public DiradStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;

    /// What it aims at, or aimed at last.
    Ref<IBodyPart> PreviousBodyPart() const { return previousBodyPart; }

private:
    HitArea ChooseArea() const;
    /// Falls back on a neighbouring area; none when the target hasn't even a place to miss.
    Ref<IBodyPart> FindPart(HitArea area) const;
    /// The radians by which the weapon must be raised.
    float ComputeAngleSpan(Ref<IBodyPart> target, bool projectileUsesGravity, float speed) const;
    float ComputeTimeRemaining(float span, float angleSpeed) const;
    /// Starts the charge, and gives the speed at which the shot will leave.
    float BeginChargeup(Ref<IBodyPart> target, float aimTime);

    Ref<IBodyPart> previousBodyPart;
};

}  // namespace Brennik::Tolvik::Dirad
