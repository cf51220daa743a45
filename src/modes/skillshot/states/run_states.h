#pragma once

#include "modes/skillshot/missions/mission_validator.h"
#include "modes/skillshot/skeet_state_machine.h"

namespace Brennik::Tolvik {

class MissionLevel;
class SpawnTarget;

/// Builds the player's character, once a run.
class SkeetInitState : public SkeetStateMachine::State {
public:
    void Enter() override;
};

/// Behind the cover, puts up the next mission's level and readies the player for it.
class SkeetResetState : public SkeetStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;

private:
    void PreparePlayer();
    void FrameLevel(MissionLevel& level);
};

/// Lifts the cover.
class SkeetIntroState : public SkeetStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
};

/// Tells the objective, and waits for the player to raise the weapon.
class SkeetPreCountdownState : public SkeetStateMachine::EnumeratorState {
public:
    Routine Enumerator() override;
    void Exit() override;
};

/// Plays the mission until its validator decides.
class SkeetShootingState : public SkeetStateMachine::UpdateState {
public:
    void Enter() override;
    void OnUpdate() override;
    void Exit() override;

private:
    void CountShot();
    void OnItemAdded(Ref<SpawnTarget> item);
    void OnItemEnterSafeArea(Ref<SpawnTarget> item);
    void OnItemOutOfPlay(Ref<SpawnTarget> item);
    void OnMissionResult(MissionValidator::MissionResult result);

    Ref<MissionLevel> level;
    int shotsLastFrame = 0;
};

}  // namespace Brennik::Tolvik
