#pragma once

#include "app/application.h"

namespace Brennik::Tolvik {

/// Shows the weapon of the coming game, and leaves the screen covered for its host.
class PreGameState : public ApplicationStateMachine::EnumeratorState {
protected:
    Routine PresentWeaponSequence(Ref<WeaponCase> weaponCase);
};

/// Draws the tournament's weapon from those that are unlocked.
class ApplicationPreTournamentState final : public PreGameState {
public:
    Routine Enumerator() override;
};

/// Takes the mission's weapon, and presents it unless the last mission had it too.
class ApplicationPreSkillshotState final : public PreGameState {
public:
    Routine Enumerator() override;

private:
    Ref<WeaponCase> previousWeaponCase;
};

}  // namespace Brennik::Tolvik
