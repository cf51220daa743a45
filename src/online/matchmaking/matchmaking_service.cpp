/*
 * Turns finished tournaments into a skill profile and a rank, and gathers opponents for the next
 * one. UpdateStats reads the saved data and writes a pending copy, which CommitDataChanges saves.
 * A second UpdateStats before that commit would start from the same saved data and overwrite the
 * first one's batch and rank progress. FindDiradCandidates runs an online search, which tops up
 * opponentsStorage from the database, or a timed wait when offline; copies of the player fill the
 * places that people leave open.
 */
#include "online/matchmaking/matchmaking_service.h"

#include <random>

#include "bots/skill/player_stats_combiner.h"
#include "engine/device/host.h"
#include "platform/services/analytics.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {
namespace {

// How far the ends of the rating range wander from search to search, as factors of the player's score.
constexpr float LowerEndJitter = 0.05f;
constexpr float UpperEndJitter = 0.1f;

// Joins random hexadecimal digits in the 8-4-4-4-12 grouping of a UUID, without setting its
// version or variant bits.
std::string NewSessionId() {
    std::random_device random;
    const auto half = [&] { return random() & 0xffff; };
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", random(), half(), half(), half(), half(), random());
}

}  // namespace

// opponentsFinder is built from the member scoreEvaluator, so scoreEvaluator has to stay declared
// before it in the class.
MatchmakingService::MatchmakingService(Ref<Component> context, Ref<const MatchmakingPreset> matchmakingPreset,
                                       Ref<IDatabaseService> databaseService, Ref<IPlayerProgress> playerProgress)
    : sessionId(NewSessionId()),
      context(context),
      matchmakingPreset(matchmakingPreset),
      databaseService(databaseService),
      playerProgress(playerProgress),
      scoreEvaluator(matchmakingPreset->scoringPreset),
      rankEvaluator(matchmakingPreset->rankingPreset),
      opponentsFinder(scoreEvaluator, matchmakingPreset->rankingPreset),
      playerConstraint(matchmakingPreset->scoringPreset, matchmakingPreset->rankingPreset) {
    matchmakingStorage.Validate();
    opponentsStorage.SetExclusionCapacity(2 * matchmakingPreset->opponentFetchLimit);
}

int MatchmakingService::GetRequiredStatsForMode(MatchmakingMode mode) const {
    const auto& requirements = matchmakingPreset->matchmakingRequirements;
    const auto found = std::ranges::find(requirements, mode, &MatchmakingRequirement::mode);
    return found == requirements.end() ? 0 : found->requiredStats;
}

MatchmakingMode MatchmakingService::ResolveMatchmakingMode() {
    MatchmakingMode resolved = MatchmakingMode::HardcodedBots;
    for (const auto& [mode, requiredStats] : matchmakingPreset->matchmakingRequirements) {
        // Later entries overwrite earlier ones. With needs of 0, 1 and 5 rounds, a count of 3
        // meets the first two and gives the second mode.
        if (requiredStats <= GetStats().recordingCount) resolved = mode;
    }
    return resolved;
}

void MatchmakingService::UpdateStats(PlayerStats sessionPlayerStats, int wins, int matches) {
    // A young profile takes in every tournament. Later they collect into batches, each of which counts for half.
    PlayerStats& own = matchmakingStorage.CurrentPlayerStats();
    PlayerStats batch =
        PlayerStatsCombiner(matchmakingStorage.TemporaryPlayerStats(), sessionPlayerStats).ComputeCombinedStats();
    const int required = GetRequiredStatsForMode(MatchmakingMode::OnlinePlay);
    // With 5 rounds required, a profile of 3 takes in a batch of 2 at once, while a profile of 12
    // leaves it waiting until the batch itself has reached 5.
    PlayerStatsCombiner combiner(own, batch, 1, 1,
                                 [&] { return own.recordingCount < required || batch.recordingCount >= required; });
    PlayerStats& merged = combiner.ComputeCombinedStats();
    // The combiner returns a reference, and getting `own` back means that the batch was not
    // merged.
    const bool tookBatch = &merged != &own;
    if (tookBatch) {
        scoreEvaluator.ComputeScore(merged);
        matchmakingStorage.UpdateCurrentPlayerStats(merged);
    }
    // A merged batch has to start again from empty, or its rounds would count twice.
    matchmakingStorage.UpdateTemporaryPlayerStats(tookBatch ? PlayerStats::Empty() : batch);
    AddRankProgress(merged, wins, matches);
}

void MatchmakingService::AddRankProgress(PlayerStats& profile, int wins, int matches) {
    RankProgress progress = GetRankProgress();
    progress.AddProgress(wins, matches);
    if (rankEvaluator.ShouldEvaluate(progress)) {
        const float rankPoints = rankEvaluator.ComputeRankPoints(profile.score, progress);
        // ComputeRank looks at the progress, so the new balance has to be in it first.
        progress.AddBalance(rankEvaluator.ComputeBalanceDelta(rankPoints, progress));
        if (rankEvaluator.ComputeRank(progress)) {
            progress.ClearBalanceAndProgress();
            rankEvaluator.UpdateRankParams(progress, profile);
            // UpdateRankParams works on the profile after UpdateStats may have copied it, so it is
            // copied into the pending data again.
            matchmakingStorage.UpdateCurrentPlayerStats(profile);
        }
    }
    matchmakingStorage.UpdateRankProgress(progress);
}

ChangeSet MatchmakingService::CommitDataChanges() {
    // Has to come first: PostStatsAsync reads the saved data, which lacks the tournament until
    // now.
    ChangeSet changes = matchmakingStorage.ApplyPendingChanges();
    const auto& [before, after] = changes;
    const int required = GetRequiredStatsForMode(MatchmakingMode::OnlinePlay);
    // Judged by the count before the commit. With 5 required and the first bot tournament done,
    // going from 3 to 8 rounds posts nothing, whereas going from 8 to 13 does.
    const bool playsOnline =
        before.playerStats.recordingCount >= required && playerProgress->Onboarding()->IsFirstBotTournamentCompleted();
    const bool hasNews = int64_t{after.playerStats.recordingCount} - before.playerStats.recordingCount >= required ||
                         after.rankProgress.rank != before.rankProgress.rank;
    if (playsOnline && hasNews) PostStatsAsync();
    return changes;
}

void MatchmakingService::PostStatsAsync() {
    Player player = DbRecordsConvert::Convert(GetStats(), GetRankProgress(), *playerProgress->Profile());
    playerConstraint.EnsureDataValidity(player);
    databaseService->SetPlayerDataAsync(player, {});
    AnalyticsLocator::Service()->TriggerPlayerRank(player.rank, player.score,
                                                   playerProgress->Gameplay()->DuelsPlayed());
}

Routine MatchmakingService::FindDiradCandidates(MatchmakingMode mode, int numberOfCandidates, OnCandidates results) {
    // Shared with the search routine, which runs on `context` and fills it only at its end.
    const auto found = std::make_shared<std::optional<PlayerStatsCollection>>();
    if (mode == MatchmakingMode::OnlinePlay) {
        OnSearchStateChanged(MatchmakingSearchState::Searching);
        co_await (Device::IsReachable() ? FindOnlineDiradCandidatesWithStatusUpdates(numberOfCandidates, found)
                                        : WaitThroughOfflineSearch());
        OnSearchStateChanged(MatchmakingSearchState::None);
    }
    // Still empty for the other modes, when offline, and after a search that ended without a
    // result.
    if (!*found) *found = opponentsFinder.FindDiradCandidates(GetStats(), GetRankProgress(), numberOfCandidates);
    if (results) results(**found);
}

Routine MatchmakingService::FindOnlineDiradCandidatesWithStatusUpdates(int numberOfCandidates, SearchResult result) {
    AbortOnlineSearchRoutine();
    // The local handle keeps pointing to this search even if a later one replaces
    // currentOnlineSearchRoutine.
    const RoutineHandle search = currentOnlineSearchRoutine =
        context->Start(OnlineSearchSequence(numberOfCandidates, result));
    const double warm = Time::PreciseRealNow() + searchWarmumDuration;
    co_await Until([&] { return !search.IsRunning() || Time::PreciseRealNow() >= warm; });
    if (search.IsRunning()) OnSearchStateChanged(MatchmakingSearchState::StillSearching);
    co_await search;
}

// Fetches nothing and leaves the result empty. A SearchDuration of 3 with a warm-up of 1 waits 1
// second, reports StillSearching and waits 2 more; a SearchDuration of 1 or less still waits the
// full warm-up.
Routine MatchmakingService::WaitThroughOfflineSearch() {
    co_await RealSeconds(searchWarmumDuration);
    if (offlineConfig.SearchDuration > searchWarmumDuration) {
        OnSearchStateChanged(MatchmakingSearchState::StillSearching);
        co_await RealSeconds(offlineConfig.SearchDuration - searchWarmumDuration);
    }
    if (offlineConfig.HintDuration > 0) {
        OnSearchStateChanged(MatchmakingSearchState::HintOffline);
        co_await RealSeconds(offlineConfig.HintDuration);
    }
}

// Scales the rank's difficulty span by the player's score, each end with its own jitter. A span of
// 0.9 to 1.1 and a score of 1000 give a lower end between 850 and 950 and an upper end between
// 1000 and 1200.
IntRangeValue MatchmakingService::DrawRatingRange(const RankEntry& entry) {
    const float lower = entry.difficultySpan.min + Random::Range(-LowerEndJitter, LowerEndJitter);
    const float upper = entry.difficultySpan.max + Random::Range(-UpperEndJitter, UpperEndJitter);
    return {TruncateToInt(lower * GetStats().score), TruncateToInt(upper * GetStats().score)};
}

Routine MatchmakingService::OnlineSearchSequence(int numberOfCandidates, SearchResult result) {
    const RankEntry entry = matchmakingPreset->rankingPreset->GetRankEntryByRank(GetRankProgress().rank);
    const IntRangeValue range = DrawRatingRange(entry);
    if (opponentsStorage.CountWithinRange(range) < numberOfCandidates) {
        co_await databaseService->GetPlayerDataAsyncWithTimeout(range, matchmakingPreset->opponentFetchLimit,
                                                                [this](Players players) {
                                                                    // Corrected before storing, since ratings are
                                                                    // filtered and hit distributions are indexed later
                                                                    // on.
                                                                    for (auto& [identifier, player] : players)
                                                                        playerConstraint.EnsureDataValidity(player);
                                                                    opponentsStorage.Add(players);
                                                                });
    }
    std::vector<PlayerStats> people;
    for (const auto& [identifier, player] : opponentsStorage.FilterOnRatingRange(range, numberOfCandidates)) {
        people.push_back(DbRecordsConvert::Convert(identifier, player));
    }
    // With 5 wanted and 3 people found, the finder makes the other 2. The filter stops at the
    // number asked for, so the difference doesn't go below zero.
    PlayerStatsCollection collection =
        opponentsFinder.FindDiradCandidates(GetStats(), GetRankProgress(), numberOfCandidates - int(people.size()));
    collection.AddPresets(people, !people.empty());
    collection.SetDiradLimits(entry.diradLimits);
    *result = collection;
}

void MatchmakingService::AbortOnlineSearchRoutine() {
    if (!currentOnlineSearchRoutine.IsRunning()) return;
    currentOnlineSearchRoutine.Stop();
    OnSearchStateChanged(MatchmakingSearchState::None);
}

void MatchmakingService::RemovePlayedDiradCandidates(MatchmakingMode mode, const PlayerStatsCollection& collection,
                                                     int matches) {
    if (mode != MatchmakingMode::OnlinePlay) return;
    std::vector<std::string> played;
    // The collection may hold fewer presets than there were matches. Presets without an identifier
    // can't be looked up in opponentsStorage and are passed over.
    for (int round = 0; round < std::min(matches, collection.PresetCount()); ++round) {
        if (const std::string& identifier = collection.GetPreset(round).identifier; !identifier.empty())
            played.push_back(identifier);
    }
    opponentsStorage.Remove(played);
}

}  // namespace Brennik::Tolvik
