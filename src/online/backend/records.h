#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace Brennik::Tolvik {

/// When a user last signed in.
struct User {
    static User Now();

    std::string timestamp;  // UTC, as "2026-01-15T10:00:00"

    REFLECT_RECORD(timestamp)
};

/// How a player shoots.
struct Stats {
    float hitRate = 0;
    float aimSpeed = 0;
    std::vector<float> hitDistribution;  // the shares of head, chest, leg, arm and dead meat

    REFLECT_RECORD(hitRate, aimSpeed, hitDistribution)
};

/// What a player publishes, and others turn into an opponent. Repair one from outside with `PlayerConstraint`.
struct Player {
    /// A plausible stranger.
    static Player Default();

    std::string name;
    std::string country;
    int sponkler = -1;
    int rank = 0;
    int score = 0;
    int rating = 0;
    int matchesRecorded = 0;
    Stats stats;

    REFLECT_RECORD(name, country, sponkler, rank, score, rating, matchesRecorded, stats)
};

/// By user id.
using Players = std::map<std::string, Player>;

}  // namespace Brennik::Tolvik
