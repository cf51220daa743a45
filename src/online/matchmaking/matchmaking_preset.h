/*
 * Holds the tunable data that decides when a player moves on from bots to online play and how many
 * players one fetch may bring.
 */
#pragma once

#include "online/matchmaking/ranking.h"
#include "online/matchmaking/scoring.h"

namespace Brennik::Tolvik {

/// Where a tournament's opponents come from.
ENUMERATION(MatchmakingMode, HardcodedBots, AgainstSelf, OnlinePlay)

struct MatchmakingRequirement {
    MatchmakingMode mode = MatchmakingMode::HardcodedBots;
    int requiredStats = 0;  // recorded rounds

    REFLECT_RECORD(mode, requiredStats)
};

/// The settings of matchmaking.
class MatchmakingPreset : public Asset {
public:
    void OnValidate() override;

    // Also sizes the cache of players set aside, at twice this number: 20 gives 40.
    int opponentFetchLimit = 20;
    std::vector<MatchmakingRequirement> matchmakingRequirements;  // ascending
    Ref<ScoringPreset> scoringPreset;
    Ref<RankingPreset> rankingPreset;

    REFLECT(MatchmakingPreset, Asset, opponentFetchLimit, matchmakingRequirements, scoringPreset, rankingPreset)
};

}  // namespace Brennik::Tolvik
