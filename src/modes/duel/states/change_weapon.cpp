/*
 * Shows the weapon panel, follows its buttons and moves on to DuelResetState once a case is
 * selected. The panel is built on the first entry and kept, so Enter and Exit add and remove the
 * button handler in pairs. The choice travels on through the blackboard.
 */
#include "modes/duel/states/change_weapon.h"

#include "modes/duel/duel_blackboard.h"
#include "modes/duel/states/round_start.h"

namespace Brennik::Tolvik {

void DuelChangeWeaponState::Enter() {
    if (!weaponPresenter) weaponPresenter.emplace();
    weaponPresenter->OnBroadcast.Add(this, &DuelChangeWeaponState::OnButton);
    weaponPresenter->SelectWeaponCase(Blackboard().weaponCase);
    weaponPresenter->Visibility(true);
    // The panel sits over the arena to come, not over the last round's close-up of the winner.
    if (const Ref<DuelCamera> camera = Blackboard().CameraController)
        camera->SetActiveCamera(DuelCameraAngle::Establishing);
    Blackboard().DuelUIFacade.Transition.Visibility(false);
}

void DuelChangeWeaponState::Exit() {
    weaponPresenter->OnBroadcast.Remove(this, &DuelChangeWeaponState::OnButton);
    weaponPresenter->Visibility(false);
}

void DuelChangeWeaponState::OnButton(DebugActions key) {
    if (key == DebugActions::Next) weaponPresenter->NextWeapon();
    if (key == DebugActions::Select) Select(weaponPresenter->SelectedWeaponCase);
}

void DuelChangeWeaponState::Select(Ref<WeaponCase> weaponCase) {
    // Sounds load on the first selection and on a change of case. The comparison needs the old
    // case, so the blackboard is written afterwards.
    if (!weaponSounds || weaponCase != Blackboard().weaponCase) {
        if (weaponSounds) StateMachine().Start(weaponSounds->Unload());
        StateMachine().Start(weaponSounds.emplace(weaponCase).Load({}));
    }
    Blackboard().weaponCase = weaponCase;
    ChangeState<DuelResetState>();
}

}  // namespace Brennik::Tolvik
