#pragma once

#include "engine/core/event.h"
#include "framework/storage/storage.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

/// The save file. Every later version reads it, so its keys, their order and their meaning never change.
struct PlayerProgressStorageData {
    std::shared_ptr<StatsProgressData> stats = std::make_shared<StatsProgressData>();
    std::shared_ptr<ProfileProgressData> profile = std::make_shared<ProfileProgressData>();
    std::shared_ptr<OnboardingProgressData> onboarding = std::make_shared<OnboardingProgressData>();
    std::shared_ptr<ConsumableProgressData> consumables = std::make_shared<ConsumableProgressData>();
    std::vector<std::shared_ptr<LevelProgressData>> levels;
    std::shared_ptr<IdleProgressData> idle = std::make_shared<IdleProgressData>();
    std::shared_ptr<SettingsProgressData> settings = std::make_shared<SettingsProgressData>();
    std::shared_ptr<CollectablesProgressData> collectables = std::make_shared<CollectablesProgressData>();
    std::shared_ptr<GameplayStatsProgressData> gameplay = std::make_shared<GameplayStatsProgressData>();
    std::shared_ptr<ShopProgressData> shop = std::make_shared<ShopProgressData>();
    int sessions = 0;
    std::string version;
    int level = 1;

    REFLECT_RECORD(stats, profile, onboarding, consumables, levels, idle, settings, collectables, gameplay, shop,
                   sessions, version, level)
};

extern template class Storage<PlayerProgressStorageData>;

/// Why progress can't be saved, if it can't.
ENUMERATION(SaveTrouble, None, DiskFull, ReadOnly, Refused, Unreadable, AnotherUsers)

/// The real player's progress, kept in the data folder.
class PlayerProgressStorage final : public IPlayerProgress, public Storage<PlayerProgressStorageData> {
public:
    PlayerProgressStorage();

    std::shared_ptr<StatsProgressData> Stats() override { return Data().stats; }
    std::shared_ptr<OnboardingProgressData> Onboarding() override { return Data().onboarding; }
    std::shared_ptr<ConsumableProgressData> Consumable() override { return Data().consumables; }
    std::shared_ptr<ProfileProgressData> Profile() override { return Data().profile; }
    std::shared_ptr<IdleProgressData> Idle() override { return Data().idle; }
    std::shared_ptr<SettingsProgressData> Settings() override { return Data().settings; }
    std::shared_ptr<CollectablesProgressData> Collectables() override { return Data().collectables; }
    std::shared_ptr<GameplayStatsProgressData> Gameplay() override { return Data().gameplay; }
    std::shared_ptr<ShopProgressData> Shop() override { return Data().shop; }

    std::shared_ptr<LevelProgressData> CurrentLevel() override { return GetLevelProgress(Data().level); }
    std::shared_ptr<LevelProgressData> GetLevelProgress(int identifier) override;
    std::shared_ptr<LevelProgressData> GetNextPlayableLevel() override;
    void SelectLevelByIdentifier(int identifier) override { Data().level = identifier; }
    int RemainingLevels() override;
    int StarsTotal() override;
    int Sessions() override { return Data().sessions; }
    std::string CurrentGameModeIdentifier() override;

    void CollectResult(GameResultData& result) override;

    void Validate() override;
    void ValidateCurrentLevel() override;
    void ValidateLevels(const std::vector<Ref<SponklerLevelAsset>>& levels) override;
    /// When it can't be written, the progress stays in memory and the next save tries again.
    void Save() override;
    using Storage::Save;
    SaveTrouble Trouble() const { return trouble; }

    /// Once when saves stop reaching the disk, with the reason, again whenever the reason changes, and with `None` once
    /// they reach it again. Also with the file that can't be read or is another user's, when that is the reason.
    static inline Event<SaveTrouble, std::string> SavingChanged;

private:
    std::shared_ptr<LevelProgressData> FindLevel(int identifier);
    void RepairCounts();
    void CountStart();

    SaveTrouble trouble = SaveTrouble::None;
};

}  // namespace Brennik::Tolvik
