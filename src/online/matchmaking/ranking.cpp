/*
 * Decides when a player's rank moves and in which direction. RankEvaluator turns the win share and
 * the score into rank points, and RankingPreset compares these with the neighbouring ranks' limits
 * for a verdict of -1, 0 or 1. Verdicts add up in the progress's balance, and ComputeRank moves
 * the rank one step once that balance reaches a limit.
 */
#include "online/matchmaking/ranking.h"

namespace Brennik::Tolvik {

REGISTER(RankingPreset)

void RankingPreset::OnValidate() {
    // Entries are looked up by the rank's number, so a missing or misplaced one would give another
    // rank's limits.
    if (!std::ranges::equal(rankEntries, ValuesOf<Rank>(), {}, &RankEntry::rank)) {
        throw ContentError("there must be one entry for each rank, in order");
    }
    for (const RankEntry& entry : rankEntries) {
        if (!entry.diradLimits) throw ContentError(fmt::format("{} needs diradLimits", entry.rank));
    }
}

int RankingPreset::GetRankDeltaFromRankPoints(float rankPoints, Rank rank) const {
    // At either end the lookup clamps to the rank itself. With neighbours' limits of 300 and 600,
    // 299 points give -1, 300 to 600 give 0 and 601 give 1.
    const RankEntry& previous = GetRankEntryByIndex(int(rank) - 1);
    const RankEntry& next = GetRankEntryByIndex(int(rank) + 1);
    Log::Info("Prev: {}, current: {}, next: {}", previous.rank, rank, next.rank);
    if (rankPoints < float(previous.rankPointsLimit)) return -1;
    return rankPoints > float(next.rankPointsLimit) ? 1 : 0;
}

bool RankEvaluator::ShouldEvaluate(const RankProgress& progress) const {
    return progress.matchesSinceLastUpdate >=
           rankingPreset->GetRankEntryByRank(progress.rank).requiredMatchesForRankChange;
}

float RankEvaluator::ComputeRankPoints(float score, const RankProgress& progress) const {
    return float(progress.wins) / float(progress.matchesSinceLastUpdate) * score;
}

int RankEvaluator::ComputeBalanceDelta(float rankPoints, const RankProgress& progress) const {
    return rankingPreset->GetRankDeltaFromRankPoints(rankPoints, progress.rank);
}

bool RankEvaluator::ComputeRank(RankProgress& progress) const {
    const IntRangeValue limit = rankingPreset->GetChangeRankBalanceLimit();
    // With the default limits of -5 and 2, a balance of 2 climbs and one of -5 falls. The balance
    // isn't cleared here.
    const int delta = progress.balance <= limit.min ? -1 : progress.balance >= limit.max ? 1 : 0;
    progress.rank = Rank(rankingPreset->GetClampedRankIndex(int(progress.rank) + delta));
    return delta != 0;
}

void RankEvaluator::UpdateRankParams(const RankProgress& progress, PlayerStats& playerStats) const {
    rankingPreset->GetRankEntryByRank(progress.rank).diradLimits->ApplyTo(playerStats);
}

}  // namespace Brennik::Tolvik
