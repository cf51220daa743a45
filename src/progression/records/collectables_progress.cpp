/*
 * Keeps the player's crowns, trophies, characters and skins, and works out which tiles an amount
 * fills. The getters that hand out the saved lists filter a copy and leave the lists alone.
 * Unlocks and wins share one helper, which adds a value only if it is new and so keeps the order.
 */
#include "progression/records/collectables_progress.h"

namespace Brennik::Tolvik {

namespace {

template <class T>
void AddOnce(std::vector<T>& list, T value) {
    if (std::ranges::count(list, value) == 0) list.push_back(value);
}

template <class T>
std::vector<T> OnlyValid(const std::vector<T>& saved, bool (*isValid)(T)) {
    std::vector<T> valid;
    for (const T value : saved) {
        if (isValid(value)) AddOnce(valid, value);
    }
    return valid;
}

// Takes each full bucket off the amount until one is not filled. With trophy buckets 1, 3, 5, 8:
// an amount of 4 gives index 1, 3 leaves 2 for the second bucket and gives 0, and 18 exceeds the
// sum of 17 and gives 4.
int LastFullBucket(std::span<const int> buckets, int amount) {
    for (int index = 0; index < int(buckets.size()); ++index) {
        if (amount <= buckets[index]) return amount == buckets[index] ? index : index - 1;
        amount -= buckets[index];
    }
    return int(buckets.size());
}

}  // namespace

std::vector<BucketProgress> FillBuckets(std::span<const int> buckets, int collected) {
    std::vector<BucketProgress> progress;
    for (const int size : buckets) {
        // 7 poured into 1, 3, 5, 8 gives 1, 3, 3, 0. A negative amount pours nothing, and what
        // overflows the last bucket is dropped.
        const int poured = std::clamp(collected, 0, size);
        progress.push_back({int(progress.size()), poured, size});
        collected -= poured;
    }
    return progress;
}

int CollectablesProgressData::GetCrownIndexByAmount(int amount) {
    // The first crown bucket has size 0, so no crowns already give index 0. A negative amount is
    // raised to that; it would give -1 otherwise.
    return LastFullBucket(CrownBuckets, std::max(amount, 0));
}

int CollectablesProgressData::GetTrophyIndexByAmount(int amount) { return LastFullBucket(TrophyBuckets, amount); }

int CollectablesProgressData::GetValue(CollectableTypes type) const {
    switch (type) {
        case CollectableTypes::Crowns: return crowns;
        case CollectableTypes::Trophies: return trophies;
    }
    return 0;
}

void CollectablesProgressData::Set(CollectableTypes type, int amount) {
    if (type == CollectableTypes::Crowns) crowns = amount;
    if (type == CollectableTypes::Trophies) trophies = amount;
}

Sponkler CollectablesProgressData::SelectedSponkler() const {
    return Sponklers::IsPlayable(selectedSponkler) ? selectedSponkler : Sponkler::Default;
}

std::vector<Sponkler> CollectablesProgressData::UnlockedSponklers() const {
    return OnlyValid(unlockedSponklers, Sponklers::IsPlayable);
}

std::vector<Sponkler> CollectablesProgressData::TournamentWinners() const {
    return OnlyValid(tournamentWinners, Sponklers::IsPlayable);
}

bool CollectablesProgressData::Owns(Sponkler value) const { return std::ranges::count(unlockedSponklers, value) > 0; }

void CollectablesProgressData::UnlockSponkler(Sponkler type) { AddOnce(unlockedSponklers, type); }

void CollectablesProgressData::WinTournamentWithSponkler(Sponkler type) { AddOnce(tournamentWinners, type); }

WeaponSkin CollectablesProgressData::SelectedWeaponSkin() const {
    return IsNamed(selectedWeaponSkin) ? selectedWeaponSkin : WeaponSkin::Default;
}

std::vector<WeaponSkin> CollectablesProgressData::UnlockedWeaponSkins() const {
    return OnlyValid(unlockedWeaponSkins, IsNamed<WeaponSkin>);
}

int CollectablesProgressData::CountUsableWeaponSkins() const {
    std::vector<WeaponSkin> skins = UnlockedWeaponSkins();
    // A skin that is both unlocked and available counts once: 2 unlocked and 3 available with 1 in
    // common make 4.
    for (const WeaponSkin skin : WeaponSkins::Available) AddOnce(skins, skin);
    return int(skins.size());
}

bool CollectablesProgressData::Owns(WeaponSkin value) const {
    return std::ranges::count(unlockedWeaponSkins, value) > 0;
}

void CollectablesProgressData::UnlockWeaponSkin(WeaponSkin unlockedSkin) { AddOnce(unlockedWeaponSkins, unlockedSkin); }

}  // namespace Brennik::Tolvik
