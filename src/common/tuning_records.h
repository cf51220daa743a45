#pragma once

#include <string>
#include <vector>

#include "engine/core/enumeration.h"

namespace Brennik::Tolvik {

ENUMERATION(IdleBonusRewardType, Sponkler, CoinsSmall, CoinsMedium, CoinsLarge)

/// How often ads may show.
struct AdsConfig {
    static constexpr AdsConfig Default() { return {}; }

    float InterstitialUnlockCooldown = 4;
    float ShopGiftUnlockCooldown = 12.5f;
    int ShopGiftWatchLimit = 5;
    float AdsWarmupTimeSeconds = 5;
};

/// How long the search for opponents seems to take while offline, in seconds.
struct MatchmakingOfflineConfig {
    static constexpr MatchmakingOfflineConfig Default() { return {}; }

    float SearchDuration = 5;
    float HintDuration = 3;
};

/// The groups of products that the shop knows.
namespace ShopGroupFilters {
inline constexpr const char* ad = "ad";
inline std::vector<std::string> Default() { return {ad}; }
inline std::vector<std::string> All() { return {ad}; }
}  // namespace ShopGroupFilters

}  // namespace Brennik::Tolvik
