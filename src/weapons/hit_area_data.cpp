/*
 * Finds damage multipliers by character, then by body area, taking the first match in each list. A
 * character without data gets the fallback.
 */
#include "weapons/hit_area_data.h"

#include "engine/core/random.h"

namespace Brennik::Tolvik {

REGISTER(HitAreaData)
REGISTER(HitAreaDataCollection)
REGISTER_COMMAND(HitAreaData, SetRandomValues)

float HitAreaData::GetDamageMultiplier(HitArea type) const {
    const auto found = std::ranges::find(data, type, &HitAreaGroup::hitArea);
    return found == data.end() ? 1 : found->damageMultiplier;
}

void HitAreaData::SetRandomValues() {
    for (HitAreaGroup& group : data) {
        // Rounded to whole hundredths from -0.1 to 0.1: a draw of 3.7 becomes 0.04, which makes a
        // chest 1.04 and a leg 0.54.
        const float variation = float(RoundToInt(Random::Range(-10.0f, 10.0f))) / 100;
        if (group.hitArea == HitArea::Chest) group.damageMultiplier = 1 + variation;
        if (group.hitArea == HitArea::Leg || group.hitArea == HitArea::Arm) group.damageMultiplier = 0.5f + variation;
    }
}

Ref<HitAreaData> HitAreaDataCollection::GetData(Sponkler identifier) const {
    const auto found = std::ranges::find(data, identifier, &HitAreaData::Identifier);
    return found == data.end() ? fallback : *found;
}

}  // namespace Brennik::Tolvik
