/*
 * Checks a weapon's content: with a charge-up time above 0, all three charge-up curves must have
 * keys, or validation throws.
 */
#include "weapons/definitions/weapon_item.h"

namespace Brennik::Tolvik {

REGISTER(WeaponItem)

void WeaponItem::OnValidate() {
    const bool hasCurves =
        !damageChargeUpCurve.Keys().empty() && !speedChargeUpCurve.Keys().empty() && !forceChargeUpCurve.Keys().empty();
    if (chargeUpTime > 0 && !hasCurves) throw ContentError("a weapon that charges needs its three charge-up curves");
}

}  // namespace Brennik::Tolvik
