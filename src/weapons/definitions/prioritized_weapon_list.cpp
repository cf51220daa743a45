/*
 * Describes the prioritized list as text under a heading line, naming entries by their weapon
 * case.
 */
#include "weapons/definitions/prioritized_weapon_list.h"

#include "framework/values/describe_priorities.h"

namespace Brennik::Tolvik {

std::string PrioritizedWeaponList::ToString() const {
    return "WeaponList:\n" + DescribePriorities(*this, &WeaponCase::Name);
}

}  // namespace Brennik::Tolvik
