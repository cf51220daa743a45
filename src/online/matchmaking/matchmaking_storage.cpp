/*
 * Moves the player's data between the save file, the live copy and the pending copy in editedData.
 * Validate has to run first: a commit before it would save editedData's defaults over the profile.
 */
#include "online/matchmaking/matchmaking_storage.h"

#include "engine/device/host.h"

namespace Brennik::Tolvik {

MatchmakingStorageData MatchmakingStorageData::CopyTo() const {
    return {playerStats.CopyTo(), temporaryPlayerStats.CopyTo(), rankProgress, version};
}

void MatchmakingStorageData::CopyFrom(const MatchmakingStorageData& source) {
    playerStats.CopyFrom(source.playerStats);
    temporaryPlayerStats.CopyFrom(source.temporaryPlayerStats);
    rankProgress = source.rankProgress;
    version = source.version;
}

MatchmakingStorage::MatchmakingStorage() : storage("MatchmakingStorage-" + Device::Identifier()) {}

void MatchmakingStorage::Validate() {
    MatchmakingStorageData& data = storage.Load();
    data.rankProgress.rank = std::clamp(data.rankProgress.rank, Rank::Rank0, Rank::Rank10);
    // Taken before the distributions are emptied, so that the apply step below can put them back.
    editedData = data.CopyTo();
    // A file with too few areas would otherwise never take the missing shares again.
    data.playerStats.hitDistribution = data.temporaryPlayerStats.hitDistribution = {};
    RegisterSession(Host::Version());
    ApplyPendingChanges();
}

ChangeSet MatchmakingStorage::ApplyPendingChanges() {
    // The old state is captured before it is overwritten. editedData isn't reset, so later updates
    // build on it.
    ChangeSet changes{storage.Data().CopyTo(), editedData};
    storage.Data().CopyFrom(editedData);
    storage.Save();
    return changes;
}

}  // namespace Brennik::Tolvik
