#pragma once

#include "weapons/definitions/weapon_item.h"

namespace Brennik::Tolvik {

/// All skins of one weapon, each at the index of its skin.
class WeaponCase : public Asset {
public:
    const std::vector<Ref<WeaponItem>>& All() const { return weapons; }
    /// None for a skin that it lacks.
    Ref<WeaponItem> GetWeaponBySkin(WeaponSkin skin) const;
    Ref<WeaponItem> Default() const { return GetWeaponBySkin(WeaponSkin::Default); }
    Ref<WeaponItem> RandomSkin() const;
    bool IsEmpty() const { return weapons.empty(); }
    WeaponName GetWeaponName() const { return Default()->weaponName; }

    void SortBySkin();
    /// Keeps only the skins that the game offers.
    void RempveNewSkins();

private:
    std::vector<Ref<WeaponItem>> weapons;

    REFLECT(WeaponCase, Asset, weapons)
};

/// Weapon cases in the order in which they are listed and stepped through.
class Armory : public Asset {
public:
    /// By asset name; none when there is no such case.
    Ref<WeaponCase> GetWeaponCase(std::string_view name) const;
    Ref<WeaponCase> GetWeaponCase(int index) const { return weapons.at(index); }
    Ref<WeaponCase> GetRandomWeaponCase() const;
    const std::vector<Ref<WeaponCase>>& GetWeaponCases() const { return weapons; }
    /// By asset name; -1 when there is no such case.
    int GetIndexForWeaponCase(Ref<WeaponCase> item) const;

    int GetIndexForNextWeaponCase(int currentIndex, WeaponType type) const {
        return FindWeaponCaseIndex(currentIndex, 1, type);
    }
    int GetIndexForPreviousWeaponCase(int currentIndex, WeaponType type) const {
        return FindWeaponCaseIndex(currentIndex, -1, type);
    }
    /// The next case of that type (of any, for `Unspecified`), going round. Stays put when there is none.
    int FindWeaponCaseIndex(int currentIndex, int direction, WeaponType type) const;
    static int WrapIndex(int index, int limit) { return (index % limit + limit) % limit; }

private:
    int IndexOf(std::string_view name) const;

    std::vector<Ref<WeaponCase>> weapons;

    REFLECT(Armory, Asset, weapons)
};

}  // namespace Brennik::Tolvik
