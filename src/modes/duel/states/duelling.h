#pragma once

#include "modes/duel/duel_state_machine.h"
#include "online/telemetry/form_records.h"

namespace Brennik::Tolvik {

/// The fight, from the draw until one of the two is out of health.
class DuelDuellingState : public DuelStateMachine::UpdateState {
public:
    /// Seconds, after which the healthier of the two wins.
    static constexpr float FightTime = 30;

    void Enter() override;
    void OnUpdate() override;
    void Exit() override;

private:
    void TickTimeout();
    void TickCameraDelay();
    void RecordAim(bool hasShot);
    void CheckRoundEnd();

    float timeout = 0;
    std::optional<float> cameraDelayTime;  // until the camera follows the duellists; none once it does
    int cachedPlayerShots = 0;
    std::optional<FrameTimeMeasurement> frameTimes;
};

}  // namespace Brennik::Tolvik
