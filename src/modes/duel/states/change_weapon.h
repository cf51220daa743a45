#pragma once

#include <optional>

#include "modes/duel/debug/weapon_picker.h"
#include "modes/duel/duel_state_machine.h"
#include "weapons/weapon_dependency.h"

namespace Brennik::Tolvik {

/// Lets a developer choose the weapon, in a scene started alone.
class DuelChangeWeaponState : public DuelStateMachine::State {
public:
    void Enter() override;
    void Exit() override;

private:
    void OnButton(DebugActions key);
    void Select(Ref<WeaponCase> weaponCase);

    std::optional<DebugWeaponPresenter> weaponPresenter;
    std::optional<WeaponDependency> weaponSounds;  // which a host would have loaded
};

}  // namespace Brennik::Tolvik
