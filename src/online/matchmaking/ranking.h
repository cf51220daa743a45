#pragma once

#include "bots/skill/player_stats_collection.h"
#include "framework/values/saturating.h"

namespace Brennik::Tolvik {

/// The player's rank, and how the games since its last change have gone.
struct RankProgress {
    static RankProgress Empty() { return {}; }

    void AddProgress(int addedWins, int addedMatches) {
        wins = SaturatingAdd(wins, addedWins);
        matchesSinceLastUpdate = SaturatingAdd(matchesSinceLastUpdate, addedMatches);
    }
    void AddBalance(int delta) { balance = SaturatingAdd(balance, delta); }
    void ClearBalanceAndProgress() { *this = {rank}; }

    Rank rank = Rank::Rank0;
    int matchesSinceLastUpdate = 0;
    int wins = 0;
    int balance = 0;  // the sum of the verdicts, each -1, 0 or 1

    REFLECT_RECORD(rank, matchesSinceLastUpdate, wins, balance)
};

/// What one rank stands for, and whom it meets.
struct RankEntry {
    Rank rank = Rank::Rank0;
    int rankPointsLimit = 0;
    int requiredMatchesForRankChange = 10;
    Curve difficultyCurve = Curve::Linear(0, 0, 1, 1);  // not applied
    FloatRangeValue difficultySpan{0.8f, 1.2f};         // opponents' scores, as factors of the player's own
    Ref<DiradLimits> diradLimits;

    REFLECT_RECORD(rank, rankPointsLimit, requiredMatchesForRankChange, difficultyCurve, difficultySpan, diradLimits)
};

/// The eleven ranks, in order.
class RankingPreset : public Asset {
public:
    void OnValidate() override;

    /// Both give the nearest entry that exists.
    const RankEntry& GetRankEntryByRank(Rank rank) const { return GetRankEntryByIndex(int(rank)); }
    const RankEntry& GetRankEntryByIndex(int index) const { return rankEntries.at(GetClampedRankIndex(index)); }
    Rank GetFirstRank() const { return rankEntries.at(0).rank; }
    Rank GetLastRank() const { return rankEntries.at(rankEntries.size() - 1).rank; }
    IntRangeValue GetRankRange() const { return {int(GetFirstRank()), int(GetLastRank())}; }
    int GetClampedRankIndex(int index) const { return std::clamp(index, int(GetFirstRank()), int(GetLastRank())); }
    Rank GetClampedRank(Rank rank) const { return Rank(GetClampedRankIndex(int(rank))); }

    /// -1 below the limit of the rank under this one, 1 above that of the rank over it.
    virtual int GetRankDeltaFromRankPoints(float rankPoints, Rank rank) const;
    /// The balances at which a player falls and climbs.
    IntRangeValue GetChangeRankBalanceLimit() const { return changeRankBalanceLimit; }
    int GetClampedRankBalance(int balance) const {
        return std::clamp(balance, changeRankBalanceLimit.min, changeRankBalanceLimit.max);
    }

protected:
    IntRangeValue changeRankBalanceLimit{-5, 2};
    std::vector<RankEntry> rankEntries;

    REFLECT(RankingPreset, Asset, changeRankBalanceLimit, rankEntries)
};

/// The rules that move a rank.
class RankEvaluator {
public:
    explicit RankEvaluator(Ref<const RankingPreset> rankingPreset) : rankingPreset(rankingPreset) {}

    bool ShouldEvaluate(const RankProgress& progress) const;
    /// The share of matches won, times the score.
    float ComputeRankPoints(float score, const RankProgress& progress) const;
    int ComputeBalanceDelta(float rankPoints, const RankProgress& progress) const;
    /// True when the balance has reached a limit, even where there is no rank beyond it.
    bool ComputeRank(RankProgress& progress) const;
    void UpdateRankParams(const RankProgress& progress, PlayerStats& playerStats) const;

private:
    Ref<const RankingPreset> rankingPreset;
};

}  // namespace Brennik::Tolvik
