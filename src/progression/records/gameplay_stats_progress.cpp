/*
 * Counts duels, both in total and for the session, and how often each weapon and character was
 * played. The play counts sit in tables of key and count pairs, keyed by the enumeration's integer
 * value. A key without a row reads as 0 and counting it changes nothing, so CompletePlayTables has
 * to run before plays can be booked.
 */
#include "progression/records/gameplay_stats_progress.h"

#include "framework/values/saturating.h"
#include "framework/values/stable_sort.h"

namespace Brennik::Tolvik {

namespace {

using PlayTable = std::vector<IntPair>;

int CountOf(const PlayTable& table, int key) {
    const auto row = std::ranges::find(table, key, &IntPair::key);
    return row == table.end() ? 0 : row->value;
}

void Count(PlayTable& table, int key) {
    const auto row = std::ranges::find(table, key, &IntPair::key);
    if (row != table.end()) Increment(row->value);
}

void Complete(PlayTable& table, const EnumerationTable& enumeration) {
    for (const int key : enumeration.values) {
        // Existing rows keep their counts. If a table has keys 0 and 2 and the enumeration also
        // names 1, {1, 0} is appended and then sorted between them.
        if (std::ranges::count(table, key, &IntPair::key) == 0) table.push_back({key, 0});
    }
    StableSort(table, &IntPair::key);
}

}  // namespace

void GameplayStatsProgressData::IncrementDuelsPlayed() {
    Increment(duelsPlayed);
    // This one isn't among the reflected fields, so it starts at 0 in each new object.
    Increment(duelsPlayedSession);
}

int GameplayStatsProgressData::GetTimesPlayedWithWeapon(WeaponName weaponName) const {
    return CountOf(timesPlayedWithWeapon, int(weaponName));
}

void GameplayStatsProgressData::IncrementTimesPlayedWithWeapon(WeaponName weaponName) {
    Count(timesPlayedWithWeapon, int(weaponName));
}

int GameplayStatsProgressData::GetTimesPlayedAsSponkler(Sponkler sponkler) const {
    return CountOf(timesPlayedAsSponkler, int(sponkler));
}

void GameplayStatsProgressData::IncrementTimesPlayedAsSponkler(Sponkler sponkler) {
    Count(timesPlayedAsSponkler, int(sponkler));
}

void GameplayStatsProgressData::CompletePlayTables() {
    Complete(timesPlayedWithWeapon, TableOf<WeaponName>());
    Complete(timesPlayedAsSponkler, TableOf<Sponkler>());
}

}  // namespace Brennik::Tolvik
