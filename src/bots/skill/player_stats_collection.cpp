/*
 * Holds a tournament's opponents and writes the fall limits into their profiles, where the bots
 * read them.
 */
#include "bots/skill/player_stats_collection.h"

#include "engine/core/random.h"

namespace Brennik::Tolvik {

REGISTER(DiradLimits)
REGISTER(PlayerStatsCollection)

void DiradLimits::ApplyTo(PlayerStats& stats) const {
    stats.interruptionTime = interruptionTime.min;
    stats.interruptionFalloff = interruptionFalloff.min;
}

void PlayerStatsCollection::SetDiradLimits(Ref<DiradLimits> limits) {
    diradLimits = limits;
    // The values are copied, so presets added later, or limits edited later, take effect only when
    // this is called again.
    for (PlayerStats& preset : presets) limits->ApplyTo(preset);
}

void PlayerStatsCollection::AddPresets(const std::vector<PlayerStats>& added, bool shuffle) {
    presets.insert(presets.end(), added.begin(), added.end());
    if (!shuffle) return;
    // This runs over the whole list, so the round order of earlier presets changes too.
    for (PlayerStats& preset : presets) std::swap(preset, presets[Random::Range(0, PresetCount())]);
}

}  // namespace Brennik::Tolvik
