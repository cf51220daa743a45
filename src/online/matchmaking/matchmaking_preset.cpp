/*
 * Rejects unusable matchmaking settings by throwing ContentError, so that MatchmakingService can
 * rely on their order and uniqueness.
 */
#include "online/matchmaking/matchmaking_preset.h"

namespace Brennik::Tolvik {

REGISTER(MatchmakingPreset)

void MatchmakingPreset::OnValidate() {
    if (!scoringPreset || !rankingPreset) throw ContentError("it needs a scoringPreset and a rankingPreset");
    // Equal neighbours pass. ResolveMatchmakingMode keeps the last entry that is met, so the order
    // decides the mode.
    if (!std::ranges::is_sorted(matchmakingRequirements, {}, &MatchmakingRequirement::requiredStats)) {
        throw ContentError("the requirements must ascend");
    }
    for (const auto& [mode, requiredStats] : matchmakingRequirements) {
        // GetRequiredStatsForMode reads only the first entry of a mode, so a second one would be
        // ignored there.
        if (std::ranges::count(matchmakingRequirements, mode, &MatchmakingRequirement::mode) > 1) {
            throw ContentError(fmt::format("{} is listed twice", mode));
        }
        if (mode != MatchmakingMode::HardcodedBots && requiredStats < 1) {
            throw ContentError(fmt::format("{} needs at least one recorded round to make opponents from", mode));
        }
    }
}

}  // namespace Brennik::Tolvik
