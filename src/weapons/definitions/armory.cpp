/*
 * Looks up skins and weapon cases, and steps through the cases by type. A skin's enum value is
 * used directly as an index, so a case's list must be sorted by skin and have no gaps. Cases are
 * found by name in a linear search.
 */
#include "weapons/definitions/armory.h"

#include "engine/core/random.h"
#include "framework/values/stable_sort.h"

namespace Brennik::Tolvik {

REGISTER(WeaponCase)
REGISTER(Armory)
REGISTER_COMMAND(WeaponCase, SortBySkin)
REGISTER_COMMAND(WeaponCase, RempveNewSkins)

Ref<WeaponItem> WeaponCase::GetWeaponBySkin(WeaponSkin skin) const {
    // A negative value turns into a huge one in the cast, so this one test covers both ends.
    return size_t(skin) < weapons.size() ? weapons[size_t(skin)] : nullptr;
}

Ref<WeaponItem> WeaponCase::RandomSkin() const { return Random::Pick(weapons); }

void WeaponCase::SortBySkin() { StableSort(weapons, &WeaponItem::weaponSkin); }

void WeaponCase::RempveNewSkins() {
    std::erase_if(weapons, [](const Ref<WeaponItem>& item) {
        return std::ranges::count(WeaponSkins::Available, item->weaponSkin) == 0;
    });
}

Ref<WeaponCase> Armory::GetWeaponCase(std::string_view name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : weapons[index];
}

Ref<WeaponCase> Armory::GetRandomWeaponCase() const { return Random::Pick(weapons); }

int Armory::GetIndexForWeaponCase(Ref<WeaponCase> item) const { return IndexOf(item->Name()); }

int Armory::IndexOf(std::string_view name) const {
    const auto found = std::ranges::find(weapons, name, &WeaponCase::Name);
    return found == weapons.end() ? -1 : int(found - weapons.begin());
}

int Armory::FindWeaponCaseIndex(int currentIndex, int direction, WeaponType type) const {
    const int count = int(weapons.size());
    // Returned as it is when the armory is empty.
    int index = -1;
    for (int step = 1; step <= count; ++step) {
        // Going back from 0 among 4 cases, WrapIndex(-1, 4) gives 3. The last step is a full
        // round, back at currentIndex, which is why the search stays put when no other case
        // matches.
        index = WrapIndex(currentIndex + direction * step, count);
        if (type == WeaponType::Unspecified || type == weapons[index]->Default()->weaponType) break;
    }
    return index;
}

}  // namespace Brennik::Tolvik
