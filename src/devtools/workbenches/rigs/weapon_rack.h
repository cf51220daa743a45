#pragma once

#include "common/weapon_name.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class Armory;
class Character;
class WeaponCase;
class WeaponDependency;

/// Hands a character the weapons of an armory in turn, in any skin, and keeps their sounds loaded.
class WeaponRack : public Tracked {
public:
    WeaponRack(Ref<Armory> armory, Ref<Character> player, WeaponSkin skin)
        : armory(armory), player(player), skin(skin) {}

    int CurrentWeaponIndex() const { return currentWeaponIndex; }
    /// Starts from the case that the character already holds, in whatever skin, and loads its sounds.
    void Hold(Ref<WeaponCase> weaponCase);
    /// A case that lacks the current skin falls back to the default one.
    void ChangeWeapon(Ref<WeaponCase> weaponCase);
    void NextWeapon();
    void PreviousWeapon();
    void NextSkin();

private:
    /// Swaps the last weapon's sounds for this one's.
    Routine LoadWeaponDSG(Ref<WeaponCase> weaponCase);

    Ref<Armory> armory;
    Ref<Character> player;
    WeaponSkin skin;
    int currentWeaponIndex = 0;
    std::shared_ptr<WeaponDependency> weaponDependency;
    RoutineGroup routines;
};

}  // namespace Brennik::Tolvik
