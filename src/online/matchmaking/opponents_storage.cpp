/*
 * Keeps fetched players in two pools, fresh and set aside, with an identifier in one of them at
 * most. Add updates a player in the pool they are in, Remove moves them across, and those pushed
 * out of a full exclusion cache are forgotten until they are fetched again.
 */
#include "online/matchmaking/opponents_storage.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Brennik::Tolvik {

void OpponentsStorage::Add(const Players& items) {
    for (const auto& [identifier, player] : items) {
        // storage[identifier] is evaluated only for a player who isn't set aside, so no second
        // entry appears.
        const auto excluded = std::ranges::find(exclusions, identifier, &CachedPlayer::identifier);
        (excluded != exclusions.end() ? excluded->player : storage[identifier]) = player;
    }
}

int OpponentsStorage::CountWithinRange(IntRangeValue ratingRange) const {
    return int(std::ranges::count_if(
        storage, [&](const auto& entry) { return ratingRange.IsValueInRange(entry.second.rating); }));
}

auto OpponentsStorage::FilterOnRatingRange(IntRangeValue ratingRange, int amount) const -> std::vector<Entry> {
    std::vector<Entry> found;
    const auto takeFrom = [&](const auto& players) {
        for (const auto& [identifier, player] : players) {
            if (std::ssize(found) < amount && ratingRange.IsValueInRange(player.rating))
                found.emplace_back(identifier, player);
        }
    };
    takeFrom(storage);
    if (std::ssize(found) < amount) {
        Log::Info("Needs {} more players. Adding from exclusion cache if possible.", amount - std::ssize(found));
        takeFrom(exclusions);
    }
    // Only the order is random; who gets in follows the order of the containers.
    Random::Shuffle(found);
    return found;
}

void OpponentsStorage::Remove(const std::vector<std::string>& items) {
    EnsureExclusionCacheCapacity(int(items.size()));
    for (const std::string& identifier : items) {
        if (const auto old = std::ranges::find(exclusions, identifier, &CachedPlayer::identifier);
            old != exclusions.end()) {
            // Played again: moves to the end as the newest, while the others keep their order.
            std::rotate(old, old + 1, exclusions.end());
        } else if (auto stored = storage.extract(identifier)) {
            exclusions.push_back({identifier, std::move(stored.mapped())});
        }
    }
}

void OpponentsStorage::EnsureExclusionCacheCapacity(int insertCount) {
    exclusionCapacity = std::max(exclusionCapacity, insertCount);
    // With a capacity of 40, 38 held and 5 coming in, the 3 oldest go. The capacity is at least
    // insertCount by now, so the surplus can't exceed what is held.
    const int surplus = std::max(0, int(exclusions.size()) + insertCount - exclusionCapacity);
    exclusions.erase(exclusions.begin(), exclusions.begin() + surplus);
}

}  // namespace Brennik::Tolvik
