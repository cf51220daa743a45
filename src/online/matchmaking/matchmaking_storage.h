#pragma once

#include "framework/storage/storage.h"
#include "online/matchmaking/ranking.h"

namespace Brennik::Tolvik {

/// The player's second save file: how they shoot, and their rank.
struct MatchmakingStorageData {
    /// Both carry only what `PlayerStats::CopyFrom` does.
    MatchmakingStorageData CopyTo() const;
    void CopyFrom(const MatchmakingStorageData& source);

    PlayerStats playerStats = PlayerStats::Empty();
    PlayerStats temporaryPlayerStats = PlayerStats::Empty();  // collects rounds until there are enough to merge
    RankProgress rankProgress;
    std::string version;

    REFLECT_RECORD(playerStats, temporaryPlayerStats, rankProgress, version)
};

/// The saved data just before and just after one commit.
struct ChangeSet {
    MatchmakingStorageData oldData;
    MatchmakingStorageData newData;
};

/// Readers see the saved data; updates go to a pending copy until they are applied.
class MatchmakingStorage {
public:
    MatchmakingStorage();

    /// Loads and repairs the file, and saves it with this version of the game.
    void Validate();
    RankProgress& GetRankProgress() { return storage.Data().rankProgress; }
    PlayerStats& CurrentPlayerStats() { return storage.Data().playerStats; }
    PlayerStats& TemporaryPlayerStats() { return storage.Data().temporaryPlayerStats; }

    void UpdateCurrentPlayerStats(const PlayerStats& stats) { editedData.playerStats.CopyFrom(stats); }
    void UpdateTemporaryPlayerStats(const PlayerStats& stats) { editedData.temporaryPlayerStats.CopyFrom(stats); }
    void UpdateRankProgress(const RankProgress& progress) { editedData.rankProgress = progress; }
    void RegisterSession(std::string version) { editedData.version = std::move(version); }
    ChangeSet ApplyPendingChanges();

private:
    Storage<MatchmakingStorageData> storage;
    MatchmakingStorageData editedData;
};

}  // namespace Brennik::Tolvik
