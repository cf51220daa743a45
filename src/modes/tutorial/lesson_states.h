#pragma once

#include "modes/tutorial/tutorial_state_machine.h"
#include "online/telemetry/form_records.h"
#include "ui/dialogue/speech/dialogue_item.h"

namespace Brennik::Tolvik {

class SpawnTarget;

/// Teaches a tap, the aim and a shot. Each lesson waits for as long as it takes.
class TutorialLearnControlsState : public TutorialStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;

private:
    Routine TapLesson();
    Routine Entrance();
    Routine AimLesson();
    Routine ShootLesson();

    static constexpr float aimAngle = 0.2f;  // radians above level
    static constexpr int shots = 1;
};

/// Has the player hit one of the practice targets.
class TutorialTargetPracticeState : public TutorialStateMachine::UpdateState {
public:
    void Enter() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void Exit() override;

    bool IsTutorialCompleted() const;

private:
    bool VerifyPlayerShotThisFrameAndRefresh();
    void OnItemAdded(Ref<SpawnTarget> item);
    void OnItemRemoved(Ref<SpawnTarget> item);
    void OnItemOutOfPlay(Ref<SpawnTarget> item);

    static constexpr int HitsToProgress = 1;

    std::optional<FrameTimeMeasurement> frameTimes;
    int cachedPlayerShots = 0;
    DialogueHandle dialogue;
};

/// Rewards the player, says the closing lines and waits for a touch.
class TutorialCompletedState : public TutorialStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
    void Exit() override;
};

}  // namespace Brennik::Tolvik
