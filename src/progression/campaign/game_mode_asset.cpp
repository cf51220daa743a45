/*
 * Registers the card assets and makes a mission worth the sum of its mission levels, whatever its
 * content states.
 */
#include "progression/campaign/game_mode_asset.h"

#include "common/mission_level.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

REGISTER(SponklerTournamentAsset)
REGISTER(SponklerMissionAsset)

void SponklerMissionAsset::OnValidate() {
    int total = 0;
    for (const Template& level : missionLevels) {
        // An empty slot adds no stars.
        if (!level) continue;
        const Ref<IMissionLevel> mission = level->GetComponent<IMissionLevel>();
        if (!mission) throw ContentError(fmt::format("{} is no mission level", level.Name()));
        total += mission->Stars();
    }
    // Replaces the stated value or the default of 50: levels worth 3 and 5 make 8.
    SetStars(total);
}

}  // namespace Brennik::Tolvik
