#pragma once

#include "progression/player_progress.h"

namespace Brennik::Tolvik {

/// Made-up progress for a scene that is started alone: one level with one game mode, and nothing is ever saved.
class PlayerProgressStub : public IPlayerProgress {
public:
    PlayerProgressStub(int seen, int collected, int total);

    std::shared_ptr<StatsProgressData> Stats() override { return stats; }
    std::shared_ptr<OnboardingProgressData> Onboarding() override { return onboarding; }
    std::shared_ptr<ConsumableProgressData> Consumable() override { return consumable; }
    std::shared_ptr<ProfileProgressData> Profile() override { return profile; }
    std::shared_ptr<LevelProgressData> CurrentLevel() override { return currentLevel; }

    // A new record at every call, so that a change to one doesn't last.
    std::shared_ptr<IdleProgressData> Idle() override;
    std::shared_ptr<SettingsProgressData> Settings() override;
    std::shared_ptr<CollectablesProgressData> Collectables() override;
    std::shared_ptr<GameplayStatsProgressData> Gameplay() override;
    std::shared_ptr<ShopProgressData> Shop() override;

    std::shared_ptr<LevelProgressData> GetLevelProgress(int) override { return currentLevel; }
    std::shared_ptr<LevelProgressData> GetNextPlayableLevel() override { return nullptr; }
    void SelectLevelByIdentifier(int) override {}
    int RemainingLevels() override { return 100; }
    int StarsTotal() override { return 0; }
    int Sessions() override { return 1; }
    std::string CurrentGameModeIdentifier() override { return {}; }
    void CollectResult(GameResultData&) override {}
    void Validate() override {}
    void ValidateCurrentLevel() override {}
    void ValidateLevels(const std::vector<Ref<SponklerLevelAsset>>&) override {}
    void Save() override {}

    // A workbench may put its own in their place.
    std::shared_ptr<StatsProgressData> stats;
    std::shared_ptr<OnboardingProgressData> onboarding;
    std::shared_ptr<ConsumableProgressData> consumable;
    std::shared_ptr<ProfileProgressData> profile;
    std::shared_ptr<LevelProgressData> currentLevel;
};

}  // namespace Brennik::Tolvik
