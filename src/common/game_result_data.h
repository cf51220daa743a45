#pragma once

#include <string>

#include "framework/values/saturating.h"

namespace Brennik::Tolvik {

/// What one game earned, filled in by the game mode and collected by the saved progress.
class GameResultData {
public:
    /// The coins that are still owed.
    int Coins() const {
        return Saturate(int64_t{coinsGameMode} + coinsSponkler + coinsAllStars + coinsDuelWins + coinsFlawless -
                        collected);
    }
    /// Books coins as paid out, and gives the amount back.
    int Collect(int amount) {
        collected = SaturatingAdd(collected, amount);
        return amount;
    }

    std::string gameModeIdentifier;  // empty for the selected one
    int stars = 0;
    int crowns = 0;
    int coinsGameMode = 0;
    int coinsSponkler = 0;  // for a character's first tournament win
    int coinsAllStars = 0;
    int coinsFlawless = 0;
    int coinsDuelWins = 0;
    bool flawless = false;

private:
    int collected = 0;
};

}  // namespace Brennik::Tolvik
