/*
 * Builds progress from three star counts given by the caller: the constructor fills one level with
 * a single game mode, while the records that the getters here return are made on the spot and
 * stored nowhere.
 */
#include "progression/player_progress_stub.h"

namespace Brennik::Tolvik {

PlayerProgressStub::PlayerProgressStub(int seen, int collected, int total)
    : stats(std::make_shared<StatsProgressData>()),
      onboarding(std::make_shared<OnboardingProgressData>()),
      consumable(std::make_shared<ConsumableProgressData>()),
      profile(std::make_shared<ProfileProgressData>()),
      currentLevel(std::make_shared<LevelProgressData>(1)) {
    onboarding->Hints().jump = 100;

    GameModesData& modes = currentLevel->GameModes();
    // The mode has to exist and be selected before its stars are collected, as `Selected()` is
    // used without a check for null. The seen stars follow once the collected ones are in place.
    modes.UpdateGameMode("Stub", total);
    modes.Select("Stub");
    modes.Selected()->CollectStars(collected);
    currentLevel->UpdateStarsSeen(seen);
}

std::shared_ptr<IdleProgressData> PlayerProgressStub::Idle() { return std::make_shared<IdleProgressData>(); }

std::shared_ptr<SettingsProgressData> PlayerProgressStub::Settings() {
    return std::make_shared<SettingsProgressData>();
}

std::shared_ptr<CollectablesProgressData> PlayerProgressStub::Collectables() {
    return std::make_shared<CollectablesProgressData>();
}

std::shared_ptr<GameplayStatsProgressData> PlayerProgressStub::Gameplay() {
    return std::make_shared<GameplayStatsProgressData>();
}

std::shared_ptr<ShopProgressData> PlayerProgressStub::Shop() { return std::make_shared<ShopProgressData>(); }

}  // namespace Brennik::Tolvik
