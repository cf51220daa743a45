/*
 * Builds fresh records: a user stamped with the current UTC time, and a player with fixed figures.
 */
#include "online/backend/records.h"

#include "engine/core/time.h"

namespace Brennik::Tolvik {

User User::Now() { return {WallClock::Format(WallClock::UtcNow())}; }

Player Player::Default() {
    // The five shares add up to 1, as HitDistributionConstraint demands.
    return {.name = "Happy Hippogriff",
            .country = "00",
            .score = 400,
            .rating = 400,
            .matchesRecorded = 1,
            .stats = {0.5f, 2, {0.5f, 0.2f, 0.1f, 0.1f, 0.1f}}};
}

}  // namespace Brennik::Tolvik
