#pragma once

#include <vector>

#include "common/sponkler.h"
#include "common/weapon_name.h"
#include "framework/values/ranges.h"

namespace Brennik::Tolvik {

/// How many duels the player has fought, and with what.
class GameplayStatsProgressData {
public:
    int DuelsPlayed() const { return duelsPlayed; }
    int DuelsPlayedSession() const { return duelsPlayedSession; }
    void IncrementDuelsPlayed();

    /// Whether the duel owes the player an entry with the monkeys.
    bool IsWaitingForAMonkeyMode() const { return isWaitingForAMonkeyMode; }
    void SetIswaitingForAMonkeyMode(bool value) { isWaitingForAMonkeyMode = value; }

    int GetTimesPlayedWithWeapon(WeaponName weaponName) const;
    void IncrementTimesPlayedWithWeapon(WeaponName weaponName);
    int GetTimesPlayedAsSponkler(Sponkler sponkler) const;
    void IncrementTimesPlayedAsSponkler(Sponkler sponkler);
    /// Gives every weapon and character its row; only those that have one are counted.
    void CompletePlayTables();
    /// No game counts below nothing; a damaged or edited save may.
    void RepairCounts() {
        duelsPlayed = std::max(duelsPlayed, 0);
        for (auto* table : {&timesPlayedWithWeapon, &timesPlayedAsSponkler}) {
            for (IntPair& row : *table) row.value = std::max(row.value, 0);
        }
    }

private:
    int duelsPlayed = 0;
    bool isWaitingForAMonkeyMode = false;
    std::vector<IntPair> timesPlayedWithWeapon;
    std::vector<IntPair> timesPlayedAsSponkler;
    int duelsPlayedSession = 0;

    REFLECT_RECORD(duelsPlayed, isWaitingForAMonkeyMode, timesPlayedWithWeapon, timesPlayedAsSponkler)
};

}  // namespace Brennik::Tolvik
