#pragma once

#include <vector>

#include "framework/values/pick_lists.h"
#include "progression/campaign/level_asset.h"
#include "weapons/definitions/prioritized_weapon_list.h"

namespace Brennik::Tolvik {

class IPlayerProgress;
class LevelProgressData;

/// The unlocked arenas, from which the next round's is drawn.
class PrioritizedArenaList : public GenericPrioritizedList<Template> {
public:
    using GenericPrioritizedList::GenericPrioritizedList;

    std::string ToString() const;
};

using RangedArenaList = RangedList<Template>;

/// The campaign: its levels, and the arenas, weapons and cards that the stars seen so far have unlocked. Those are
/// worked out anew in every run. The newest are handed out first, then the older ones at random.
class Unlockables final : public Asset {
public:
    const std::vector<Ref<SponklerLevelAsset>>& Levels() const { return levels; }
    /// None when there is no such level.
    Ref<SponklerLevelAsset> GetLevelByIdentifier(int identifier) const;
    /// -1 when no level has it.
    int GetLevelWhereWeaponIsUnlocked(WeaponName weaponName) const;

    /// What a start does after `Validate`: loads the levels reached, validates their records and unlocks what they
    /// hold.
    Routine LoadSequence(Ref<IPlayerProgress> progress);
    /// Loads that many levels, from the first.
    Routine PreloadLevels(int identifier);
    void SetInitialState(IPlayerProgress& progress);
    /// Applies what has been revealed on the current level since the last call.
    void Refresh(LevelProgressData& currentLevel);

    /// None while no weapon is unlocked.
    Ref<WeaponCase> GetRandomWeapon() { return prioritizedWeapons.GetAndComsumeFirst(); }
    PrioritizedArenaList& GetArenaList() { return prioritizedArenas; }
    /// Both in the order in which they were unlocked.
    const std::vector<Ref<WeaponCase>>& GetWeapons() const { return unlockedWeapons; }
    const std::vector<Template>& GetArenas() const { return unlockedArenas.ToArray(); }

private:
    /// Characters, coins, medkits and trophies are not state to be worked out again: the level menu grants them once.
    void Apply(const SponklerUnlockAssetData& entry, LevelProgressData& record);
    void Prioritize(const SponklerUnlockAssetData& entry);

    std::vector<Ref<SponklerLevelAsset>> levels;

    RangedArenaList unlockedArenas;
    std::vector<Ref<WeaponCase>> unlockedWeapons;
    PrioritizedArenaList prioritizedArenas;
    PrioritizedWeaponList prioritizedWeapons;
    int cachedLevelIdentifier = 0;
    int cachedStarsCount = -1;  // the last star position applied on that level

    REFLECT(Unlockables, Asset, levels)
};

}  // namespace Brennik::Tolvik
