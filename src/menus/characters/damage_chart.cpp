/*
 * Turns damage multipliers into bar fills and matches a list of zones to a fixed set of bars,
 * hiding those left over.
 */
#include "menus/characters/damage_chart.h"

namespace Brennik::Tolvik {

float UIDamageChartBar::NormalizeValue(float multiplier) {
    constexpr float LeastFill = 0.2f;
    constexpr float FullMultiplier = 3;
    // Zero is split off because Lerp would give it 0.2. A multiplier of 1.5 is half of 3 and gives
    // 0.2 + 0.5 * 0.8 = 0.6.
    return multiplier == 0 ? 0 : Lerp(LeastFill, 1.0f, multiplier / FullMultiplier);
}

void UIDamageChartWidget::RefreshDamageChartBar(const std::vector<Zone>& zones) {
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i]->Owner()->SetActive(i < zones.size());
        if (i >= zones.size()) continue;
        bars[i]->SetHitZone(zones[i].label);
        bars[i]->SetFillValue(zones[i].multiplier);
    }
}

REGISTER(UIDamageChartBar)
REGISTER(UIDamageChartWidget)

}  // namespace Brennik::Tolvik
