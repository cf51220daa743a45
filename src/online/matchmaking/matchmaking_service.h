#pragma once

#include "common/tuning_records.h"
#include "engine/scene/component.h"
#include "framework/services/locator.h"
#include "online/backend/database_service.h"
#include "online/matchmaking/matchmaking_storage.h"
#include "online/matchmaking/opponents_finder.h"
#include "online/matchmaking/opponents_storage.h"
#include "online/matchmaking/player_constraint.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

ENUMERATION(MatchmakingSearchState, None, Searching, StillSearching, HintOffline)

/// Knows the player's skill and rank, and finds the opponents of a tournament.
class MatchmakingService final : public Tracked {
public:
    using OnCandidates = std::function<void(PlayerStatsCollection)>;

    /// `context` runs the online search.
    MatchmakingService(Ref<Component> context, Ref<const MatchmakingPreset> matchmakingPreset,
                       Ref<IDatabaseService> databaseService, Ref<IPlayerProgress> playerProgress);

    void SetOfflineConfig(MatchmakingOfflineConfig config) { offlineConfig = config; }
    void Teardown() { AbortOnlineSearchRoutine(); }
    const std::string& GetSessionId() const { return sessionId; }
    const ScoreEvaluator& GetScoreEvaluator() const { return scoreEvaluator; }
    const RankEvaluator& GetRankEvaluator() const { return rankEvaluator; }

    /// The saved profile and rank, without what is pending.
    const PlayerStats& GetStats() { return matchmakingStorage.CurrentPlayerStats(); }
    const RankProgress& GetRankProgress() { return matchmakingStorage.GetRankProgress(); }
    /// The last mode for which enough rounds have been recorded.
    MatchmakingMode ResolveMatchmakingMode();

    /// Takes in a tournament. It is pending until `CommitDataChanges`, which saves it and may publish the player.
    void UpdateStats(PlayerStats sessionPlayerStats, int wins, int matches);
    ChangeSet CommitDataChanges();
    /// Publishes the player now.
    void PostStatsAsync();
    void UpdateUserTimestampAsync() { databaseService->SetUserDataAsync(User::Now(), {}); }

    /// Calls `results` once, with exactly that many opponents, whatever the network does.
    Routine FindDiradCandidates(MatchmakingMode mode, int numberOfCandidates, OnCandidates results);
    /// Keeps the players of the first `matches` rounds from being met again soon.
    void RemovePlayedDiradCandidates(MatchmakingMode mode, const PlayerStatsCollection& collection, int matches);

    /// Only during a search for online play.
    Event<MatchmakingSearchState> OnSearchStateChanged;

private:
    using SearchResult = std::shared_ptr<std::optional<PlayerStatsCollection>>;

    int GetRequiredStatsForMode(MatchmakingMode mode) const;
    void AddRankProgress(PlayerStats& profile, int wins, int matches);

    Routine FindOnlineDiradCandidatesWithStatusUpdates(int numberOfCandidates, SearchResult result);
    Routine WaitThroughOfflineSearch();
    Routine OnlineSearchSequence(int numberOfCandidates, SearchResult result);
    IntRangeValue DrawRatingRange(const RankEntry& entry);
    void AbortOnlineSearchRoutine();

    std::string sessionId;
    Ref<Component> context;
    Ref<const MatchmakingPreset> matchmakingPreset;
    Ref<IDatabaseService> databaseService;
    Ref<IPlayerProgress> playerProgress;
    ScoreEvaluator scoreEvaluator;
    RankEvaluator rankEvaluator;
    AgainstVaryingSelfOpponentsFinder opponentsFinder;
    PlayerConstraint playerConstraint;
    MatchmakingStorage matchmakingStorage;
    OpponentsStorage opponentsStorage;
    RoutineHandle currentOnlineSearchRoutine;
    MatchmakingOfflineConfig offlineConfig;
    float searchWarmumDuration = 1;  // real seconds before a search admits that it is taking a while
};

/// Empty until the application installs the service; there is no substitute.
using MatchmakingLocator = Locator<MatchmakingService>;

}  // namespace Brennik::Tolvik
