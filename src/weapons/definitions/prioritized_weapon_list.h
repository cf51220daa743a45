#pragma once

#include "framework/values/pick_lists.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// The unlocked weapons, from which the next game's is drawn.
class PrioritizedWeaponList : public GenericPrioritizedList<Ref<WeaponCase>> {
public:
    using GenericPrioritizedList::GenericPrioritizedList;

    std::string ToString() const;
};

}  // namespace Brennik::Tolvik
