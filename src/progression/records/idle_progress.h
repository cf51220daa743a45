#pragma once

#include <string>

#include "common/sponkler.h"
#include "common/tuning_records.h"
#include "engine/core/reflection.h"

namespace Brennik::Tolvik {

/// The player's claims of the daily bonus. Dates are local ticks at midnight.
class IdleProgressData {
public:
    int CurrentStreak() const { return std::max(currentStreak, 0); }
    void SetCurrentStreak(int value) { currentStreak = value; }
    int NumberOfDailyRewardsClaimed() const { return std::max(numberOfDailyRewardsClaimed, 0); }
    int NumberOfWeeklyRewardsClaimed() const { return std::max(numberOfWeeklyRewardsClaimed, 0); }
    int LatestClaimedAmount() const { return latestClaimedAmount; }
    void SetLatestClaimedAmount(int value) { latestClaimedAmount = value; }

    bool IsDayClaimed() const { return isDayClaimed; }
    void SetIsDayClaimed(bool value) { isDayClaimed = value; }
    /// Whether today's bonus is unclaimed, even before the idle screen has noticed the new day.
    bool IsBonusPending() const;

    /// A player who never claimed counts as having claimed yesterday.
    int64_t GetLatestClaimDate();
    void SetLatestClaimDate(int64_t ticks);

    void Claim();
    /// Ends the streak: because a day was missed, or else because the week's reward was paid.
    void ResetProgress(bool claimMissed);

private:
    std::optional<int64_t> StoredClaimDate() const;

    std::string idleTimeStamp;
    int currentStreak = 0;
    int numberOfDailyRewardsClaimed = 0;
    int numberOfWeeklyRewardsClaimed = 0;
    bool isDayClaimed = false;
    int latestClaimedAmount = 0;

    REFLECT_RECORD(idleTimeStamp, currentStreak, numberOfDailyRewardsClaimed, numberOfWeeklyRewardsClaimed,
                   isDayClaimed, latestClaimedAmount)
};

/// What the date of the last claim means today.
class IdleRefreshMode {
public:
    bool IsClaimMissed() const { return isClaimMissed; }
    bool IsClaimAvailable() const { return isClaimAvailable; }
    void Refresh(int64_t claimDate);

private:
    bool isClaimMissed = false;
    bool isClaimAvailable = false;
};

/// The reward for one full week of claims.
struct IdleBonusWeeklyRewardItem {
    IdleBonusRewardType rewardType = IdleBonusRewardType::CoinsSmall;
    int amount = 0;
    Sponkler sponkler = Sponkler::Default;
};

}  // namespace Brennik::Tolvik
