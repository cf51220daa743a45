/*
 * Steps through a card's levels and ties the loaded one to its counters and rules;
 * `PrepareMission` needs a level, so load one first.
 */
#include "modes/skillshot/mission_handler.h"

namespace Brennik::Tolvik {

Ref<MissionLevel> SkeetMissionHandler::LoadNext() {
    loader.UnloadLevel();
    // The index stays on the last level: after 3 of 3, `MissionCurrent` remains 3.
    if (!HaveMoreLevels()) return nullptr;
    ++missionIndex;
    return Load();
}

Ref<MissionLevel> SkeetMissionHandler::Load() {
    loader.LoadLevel(asset->MissionLevels().at(missionIndex));
    return loader.Level();
}

void SkeetMissionHandler::PrepareMission() {
    resources.MapSpawner(CurrentLevel());
    resources.ResetStopWatch();
    resources.ApplyMissionGoalsAndLimitations(Mission());
    validator.emplace(CurrentLevel()->Mission(), &resources);
}

}  // namespace Brennik::Tolvik
