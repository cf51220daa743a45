#pragma once

#include "modes/skillshot/missions/mission_validator.h"
#include "modes/skillshot/skeet_state_machine.h"

namespace Brennik::Tolvik {

class GameModeProgressData;

/// Shows what a run has earned, pays its bonuses and hands the result to the host.
class SkeetResultState : public SkeetStateMachine::EnumeratorState {
public:
    /// How a run compares with the card's record. Without a record all of it stays zero.
    struct SkeetResultData {
        int StarsCollectedPreviously = 0;
        int StarsCollectedThisSessionThatWasNotCollectedBefore = 0;
        bool CollectedAllStars = false;
        bool IsCollectingLastStar = false;
    };

    void Enter() override;
    Routine Enumerator() override;
    void Exit() override;

private:
    Routine SkillshotSequence(GameResultData& result);
    Routine SuperSkillshotSequence(GameResultData& result);
    Routine SuperVerdictSequence(bool won);
    Routine WaitForPlayerAction();
    Routine LeaveSequence();
    /// Into the purse at once, so that the popup can show them arrive.
    int Pay(GameResultData& result, int coins);
    void OnResultBroadcast(GameplayActions key);

    std::shared_ptr<GameModeProgressData> card;
    MissionResultCalculator missionResult;
    SkeetResultData skeetResultData;
};

}  // namespace Brennik::Tolvik
