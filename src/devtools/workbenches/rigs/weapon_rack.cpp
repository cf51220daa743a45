/*
 * Changes the character's weapon and skin while a routine swaps the sounds in the background. The
 * next, previous and skin keys all end in ChangeWeapon, which records the index that the following
 * step starts from.
 */
#include "devtools/workbenches/rigs/weapon_rack.h"

#include "characters/character.h"
#include "weapons/definitions/armory.h"
#include "weapons/weapon_dependency.h"

namespace Brennik::Tolvik {

void WeaponRack::ChangeWeapon(Ref<WeaponCase> weaponCase) {
    routines.Start(LoadWeaponDSG(weaponCase));
    currentWeaponIndex = armory->GetIndexForWeaponCase(weaponCase);
    // The fallback overwrites the stored skin, so later weapons come in the default skin too,
    // until NextSkin moves on.
    if (!weaponCase->GetWeaponBySkin(skin)) skin = WeaponSkin::Default;
    player->InitializeWeapon(weaponCase->GetWeaponBySkin(skin));
}

void WeaponRack::Hold(Ref<WeaponCase> weaponCase) {
    routines.Start(LoadWeaponDSG(weaponCase));
    currentWeaponIndex = armory->GetIndexForWeaponCase(weaponCase);
}

void WeaponRack::NextWeapon() {
    ChangeWeapon(armory->GetWeaponCase(armory->GetIndexForNextWeaponCase(currentWeaponIndex, WeaponType::Unspecified)));
}

void WeaponRack::PreviousWeapon() {
    ChangeWeapon(
        armory->GetWeaponCase(armory->GetIndexForPreviousWeaponCase(currentWeaponIndex, WeaponType::Unspecified)));
}

void WeaponRack::NextSkin() {
    // Wraps past the last skin: with four available, 3 becomes (3 + 1) % 4 = 0.
    skin = WeaponSkin((int(skin) + 1) % int(WeaponSkins::Available.size()));
    ChangeWeapon(armory->GetWeaponCase(currentWeaponIndex));
}

Routine WeaponRack::LoadWeaponDSG(Ref<WeaponCase> weaponCase) {
    const auto next = std::make_shared<WeaponDependency>(weaponCase);
    // The new dependency is stored before the wait, so a call that arrives during the unload finds
    // this one as its predecessor.
    if (const auto last = std::exchange(weaponDependency, next)) co_await last->Unload();
    // If another weapon was chosen during the unload, the stored dependency is no longer this one,
    // and its load is skipped.
    if (weaponDependency == next) co_await next->Load({});
}

}  // namespace Brennik::Tolvik
