/*
 * Plays the two tutorial lessons that need the weapon, and leaves all other states to the screens.
 * Target practice goes to the hunter, and the controls lesson to a shot at a fixed angle.
 */
#include "playtest/player/tutorial.h"

#include "modes/tutorial/lesson_states.h"
#include "modes/tutorial/tutorial_blackboard.h"

namespace Brennik::Playtest {

using namespace Tolvik;

void TutorialPlayer::Look(const Probe&) { machine = Scenes::Find<TutorialStateMachine>(); }

bool TutorialPlayer::Play(Player& player) {
    if (!machine || !machine->HasBlackboard() || !machine->Blackboard().player1) return false;
    const CharacterInfo& self = machine->Blackboard().player1->GetInfo();
    if (machine->IsIn<TutorialTargetPracticeState>()) {
        hunter.Hunt(player, self, machine->Blackboard().spawnTargets->Owner());
        return true;
    }
    if (!machine->IsIn<TutorialLearnControlsState>() || !self.Aim.FreeMovement()) return false;
    // Fires only while no shot has been counted, and then just keeps the aim.
    player.marksman.ShootAlong(self, 0.4f, 0.1f, self.Weapon.Shots() == 0);
    return true;
}

}  // namespace Brennik::Playtest
