#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/game_result_data.h"
#include "progression/records/collectables_progress.h"
#include "progression/records/consumable_progress.h"
#include "progression/records/gameplay_stats_progress.h"
#include "progression/records/idle_progress.h"
#include "progression/records/level_progress.h"
#include "progression/records/player_records.h"
#include "progression/records/shop_progress.h"

namespace Brennik::Tolvik {

class SponklerLevelAsset;

/// Everything that the player has earned, chosen and seen. It hands out its records themselves: a change to one is a
/// change of the progress, and reaches the file with the next `Save`.
class IPlayerProgress : public Tracked {
public:
    virtual std::shared_ptr<StatsProgressData> Stats() = 0;
    virtual std::shared_ptr<OnboardingProgressData> Onboarding() = 0;
    virtual std::shared_ptr<ConsumableProgressData> Consumable() = 0;
    virtual std::shared_ptr<ProfileProgressData> Profile() = 0;
    virtual std::shared_ptr<IdleProgressData> Idle() = 0;
    virtual std::shared_ptr<SettingsProgressData> Settings() = 0;
    virtual std::shared_ptr<CollectablesProgressData> Collectables() = 0;
    virtual std::shared_ptr<GameplayStatsProgressData> Gameplay() = 0;
    virtual std::shared_ptr<ShopProgressData> Shop() = 0;

    virtual std::shared_ptr<LevelProgressData> CurrentLevel() = 0;
    /// When there is no such record, the next level's is added and given instead.
    virtual std::shared_ptr<LevelProgressData> GetLevelProgress(int identifier) = 0;
    /// The first that isn't completed, or none.
    virtual std::shared_ptr<LevelProgressData> GetNextPlayableLevel() = 0;
    virtual void SelectLevelByIdentifier(int identifier) = 0;
    /// The levels that aren't completed, the current one included.
    virtual int RemainingLevels() = 0;
    /// The stars collected on all levels.
    virtual int StarsTotal() = 0;
    /// How often the game has been started.
    virtual int Sessions() = 0;
    /// Empty while none is selected.
    virtual std::string CurrentGameModeIdentifier() = 0;

    /// Pays what the result still owes and books its stars on the current level.
    virtual void CollectResult(GameResultData& result) = 0;

    /// Loads the file, counts the start, repairs and saves. Records handed out before no longer belong to it.
    virtual void Validate() = 0;
    /// Makes the first level that isn't completed the current one.
    virtual void ValidateCurrentLevel() = 0;
    /// Brings the level records in line with the campaign, chooses the current level and saves.
    virtual void ValidateLevels(const std::vector<Ref<SponklerLevelAsset>>& levels) = 0;
    virtual void Save() = 0;
};

}  // namespace Brennik::Tolvik
