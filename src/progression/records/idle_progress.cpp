/*
 * Keeps the streak and totals of the daily bonus, with the midnight of the last claim stored as
 * decimal text. Claim lengthens the streak and ResetProgress ends it; both stamp today's date.
 * IdleRefreshMode then judges such a date against today.
 */
#include "progression/records/idle_progress.h"

#include <charconv>

#include "framework/values/saturating.h"
#include "progression/records/saved_time.h"

namespace Brennik::Tolvik {

bool IdleProgressData::IsBonusPending() const {
    // A flag left over from yesterday's claim isn't enough, so the date is compared too; an
    // unreadable date counts as 0 and leaves the bonus pending.
    return !isDayClaimed || StoredClaimDate().value_or(0) < SavedTime::Today();
}

int64_t IdleProgressData::GetLatestClaimDate() {
    if (!StoredClaimDate()) SetLatestClaimDate(WallClock::Now() - WallClock::TicksPerDay);
    return *StoredClaimDate();
}

void IdleProgressData::SetLatestClaimDate(int64_t ticks) { idleTimeStamp = std::to_string(SavedTime::Midnight(ticks)); }

void IdleProgressData::Claim() {
    isDayClaimed = true;
    // Adding to the getter's value treats a negative saved streak as 0, so -5 becomes 1.
    currentStreak = SaturatingAdd(CurrentStreak(), 1);
    numberOfDailyRewardsClaimed = SaturatingAdd(NumberOfDailyRewardsClaimed(), 1);
    SetLatestClaimDate(WallClock::Now());
}

void IdleProgressData::ResetProgress(bool claimMissed) {
    currentStreak = 0;
    // After a miss the day stays open, so IsBonusPending holds although the date becomes today.
    isDayClaimed = !claimMissed;
    if (!claimMissed) numberOfWeeklyRewardsClaimed = SaturatingAdd(NumberOfWeeklyRewardsClaimed(), 1);
    SetLatestClaimDate(WallClock::Now());
}

std::optional<int64_t> IdleProgressData::StoredClaimDate() const {
    const char* const last = idleTimeStamp.data() + idleTimeStamp.size();
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(idleTimeStamp.data(), last, ticks);
    // The whole text must be a number: "12x" stops early and is refused, as is empty text.
    if (error != std::errc() || end != last) return std::nullopt;
    return SavedTime::Clamp(ticks);
}

void IdleRefreshMode::Refresh(int64_t claimDate) {
    const int64_t today = SavedTime::Today();
    // If today is day 10, a claim on day 9 makes the next one available, and one on day 8 means a
    // miss.
    isClaimMissed = claimDate < today - WallClock::TicksPerDay;
    isClaimAvailable = !isClaimMissed && claimDate != today;
}

}  // namespace Brennik::Tolvik
