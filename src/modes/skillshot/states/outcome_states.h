#pragma once

#include "modes/skillshot/missions/mission_validator.h"
#include "modes/skillshot/skeet_state_machine.h"

namespace Brennik::Tolvik {

/// A failed mission, which ends the run.
class SkeetFailState : public SkeetStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;
};

/// Counts and celebrates the stars of a mission that was won or has run out.
class SkeetMissionCompleteState : public SkeetStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;

private:
    /// Empty for none.
    std::string_view ResultForAudioStinger() const;
    /// What the player says of the stars won.
    std::string_view RemarkTerm() const;
    Routine CelebrationSequence();

    MissionResultCalculator missionResult;
};

/// The last mission is done.
class SkeetCompleteState : public SkeetStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
};

/// Hands control back to the host.
class SkeetTeardownState : public SkeetStateMachine::State {
public:
    void Enter() override;
};

}  // namespace Brennik::Tolvik
