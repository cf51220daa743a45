#pragma once

#include "framework/values/ranges.h"
#include "online/backend/records.h"

namespace Brennik::Tolvik {

/// The players fetched during this run. One who was just played is set aside, and met again only for want of others.
class OpponentsStorage {
public:
    using Entry = std::pair<std::string, Player>;

    void SetExclusionCapacity(int capacity) { exclusionCapacity = capacity; }
    /// One who is set aside gets the new record and stays so.
    void Add(const Players& items);
    /// Those set aside don't count.
    int CountWithinRange(IntRangeValue ratingRange) const;
    /// Up to `amount` in a random order: fresh ones first, then those set aside longest.
    std::vector<Entry> FilterOnRatingRange(IntRangeValue ratingRange, int amount) const;
    /// Sets these aside.
    void Remove(const std::vector<std::string>& items);

private:
    struct CachedPlayer {
        std::string identifier;
        Player player;
    };

    void EnsureExclusionCacheCapacity(int insertCount);

    Players storage;
    std::vector<CachedPlayer> exclusions;  // the longest excluded first
    int exclusionCapacity = 32767;
};

}  // namespace Brennik::Tolvik
