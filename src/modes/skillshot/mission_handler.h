#pragma once

#include "characters/character.h"
#include "framework/values/stop_watch.h"
#include "modes/skillshot/missions/mission_level.h"
#include "modes/skillshot/missions/mission_validator.h"
#include "progression/campaign/game_mode_asset.h"

namespace Brennik::Tolvik {

/// Reads a mission's counters from the level, the player's weapon and the stopwatch. Each is 0 until it is mapped.
class SkeetMissionConditionResource final : public IConditionResource {
public:
    void MapCharacterInfo(const CharacterInfo& info) { weapon = info.Weapon; }
    void MapSpawner(Ref<ISpawnedItemInfoProvider> value) { spawner = value; }
    /// It must outlive the resource.
    void MapStopwatch(StopWatch& value) { stopWatch = &value; }
    void ResetStopWatch() {
        if (stopWatch) stopWatch->Reset();
    }
    void ApplyMissionGoalsAndLimitations(const MissionInfo& mission) {
        validHitsGoal = mission.CalculateValidHitsGoal();
    }

    int ValidHits() const override { return spawner ? spawner->ValidHits() : 0; }
    int InvalidHits() const override { return spawner ? spawner->InvalidHits() : 0; }
    float NeutralHits() const override { return 0; }
    int Shots() const override { return weapon ? weapon->Shots() : 0; }
    int ActiveProjectiles() const override { return weapon ? weapon->ActiveProjectiles() : 0; }
    float Time() const override { return stopWatch ? stopWatch->Elapsed() : 0; }
    int Points() const override { return spawner ? spawner->Points() : 0; }
    int RemainingTargets() const override { return spawner ? spawner->RemainingTargets() : 0; }
    int ValidHitsGoal() const override { return validHitsGoal; }

private:
    std::optional<WeaponInfo> weapon;
    Ref<ISpawnedItemInfoProvider> spawner;
    StopWatch* stopWatch = nullptr;
    int validHitsGoal = 0;
};

/// Works through the missions of a card, one level after another.
class SkeetMissionHandler {
public:
    void BuildFromGameMode(Ref<SponklerMissionAsset> value) { asset = value; }
    /// Removes the current level, and gives the next, or none.
    Ref<MissionLevel> LoadNext();
    /// A fresh copy of the current level.
    Ref<MissionLevel> Load();
    void UnloadLevel() { loader.UnloadLevel(); }
    /// Goes back to before the first mission.
    void Reset() { missionIndex = -1; }
    /// Points the counters at the current level, and makes a validator of its rules.
    void PrepareMission();

    int StarsTotal() const { return asset ? asset->Stars() : 0; }
    int MissionCount() const { return asset ? int(asset->MissionLevels().size()) : 0; }
    /// From 1.
    int MissionCurrent() const { return missionIndex + 1; }
    bool HaveMoreLevels() const { return MissionCurrent() < MissionCount(); }
    Ref<MissionLevel> CurrentLevel() const { return loader.Level(); }
    const MissionInfo& Mission() const { return *CurrentLevel()->Mission(); }
    MissionValidator& Validator() { return validator.value(); }
    SkeetMissionConditionResource& Resources() { return resources; }

private:
    int missionIndex = -1;
    Ref<SponklerMissionAsset> asset;
    MissionLevelLoader loader;
    SkeetMissionConditionResource resources;
    std::optional<MissionValidator> validator;
};

}  // namespace Brennik::Tolvik
