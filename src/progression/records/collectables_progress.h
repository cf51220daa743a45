#pragma once

#include <array>
#include <span>
#include <vector>

#include "common/sponkler.h"
#include "common/weapon_name.h"
#include "engine/core/reflection.h"
#include "progression/records/collectable_progress.h"

namespace Brennik::Tolvik {

ENUMERATION(CollectableTypes, Crowns, Trophies)

/// How full one tile of the crowns or trophies screen is.
struct BucketProgress {
    int Index = 0;
    int Collected = 0;
    int Total = 0;

    bool operator==(const BucketProgress&) const = default;
};

/// Pours an amount into buckets of these sizes, in order.
std::vector<BucketProgress> FillBuckets(std::span<const int> buckets, int collected);

/// What the player has won and owns. A number in the save that names no character or skin stays there, for the version
/// that wrote it, but is never handed out.
class CollectablesProgressData final : public CollectableProgress<CollectableTypes> {
public:
    static constexpr std::array CrownBuckets{0, 1, 5, 10, 20, 30, 50, 100};
    static constexpr std::array TrophyBuckets{1, 3, 5, 8};

    /// The last bucket that the amount fills: -1 for none, and the bucket count when it overflows them all.
    static int GetCrownIndexByAmount(int amount);
    static int GetTrophyIndexByAmount(int amount);

    int GetValue(CollectableTypes type) const override;
    void Set(CollectableTypes type, int amount) override;
    /// No game gives less than nothing; a damaged or edited save may.
    void RepairCounts() {
        crowns = std::max(crowns, 0);
        trophies = std::max(trophies, 0);
    }

    Sponkler SelectedSponkler() const;
    /// In the order in which they were gained.
    std::vector<Sponkler> UnlockedSponklers() const;
    std::vector<Sponkler> TournamentWinners() const;
    bool Owns(Sponkler value) const;
    /// Whether or not it is owned.
    void SelectSponkler(Sponkler type) { selectedSponkler = type; }
    void UnlockSponkler(Sponkler type);
    void WinTournamentWithSponkler(Sponkler type);

    WeaponSkin SelectedWeaponSkin() const;
    std::vector<WeaponSkin> UnlockedWeaponSkins() const;
    /// Those that everybody has, and any further ones that were unlocked.
    int CountUsableWeaponSkins() const;
    bool Owns(WeaponSkin value) const;
    void SelectWeaponSkin(WeaponSkin currentSkin) { selectedWeaponSkin = currentSkin; }
    void UnlockWeaponSkin(WeaponSkin unlockedSkin);

private:
    int crowns = 0;
    int trophies = 0;
    WeaponSkin selectedWeaponSkin = WeaponSkin::Default;
    Sponkler selectedSponkler = Sponkler::Default;
    std::vector<WeaponSkin> unlockedWeaponSkins{WeaponSkin::Default};
    std::vector<Sponkler> unlockedSponklers{Sponkler::Default};
    std::vector<Sponkler> tournamentWinners;

    REFLECT_RECORD(crowns, trophies, selectedWeaponSkin, selectedSponkler, unlockedWeaponSkins, unlockedSponklers,
                   tournamentWinners)
};

}  // namespace Brennik::Tolvik
