/*
 * Watches over a bot's states. The current state updates first and may move on by itself, then the
 * checks here override it if a duellist is gone or dead.
 */
#include "bots/dirad/dirad_state_machine.h"

#include "bots/dirad/dirad_states.h"

namespace Brennik::Tolvik {

REGISTER(DiradStateMachine)

bool FallFrameCheck::EvaluateFallStateEntered(bool fallState) {
    // Only a change from false to true counts: true, true, false, true makes two falls.
    const bool wasFalling = std::exchange(cachedFallState, fallState);
    if (!fallState || wasFalling) return false;
    ++cachedFallCount;
    return true;
}

void DiradStateMachine::OnCreate() {
    CreateBlackboard();
    ChangeState<Dirad::InitState>();
}

void DiradStateMachine::OnUpdate() {
    AbstractStateMachine::OnUpdate();
    if (IsIn<Dirad::InitState>()) return;

    const DiradBlackboard& board = Blackboard();
    // This comes first because the checks below read the bodies of both duellists.
    if (!board.HasDuellists()) {
        ChangeState<Dirad::InitState>();
    } else if (!board.Self.Body.Alive()) {
        if (!IsIn<Dirad::DeathState>()) ChangeState<Dirad::DeathState>();
    } else if (!board.Target.Body.Alive() && !board.Self.Aim.FreeMovement()) {
        if (!IsIn<Dirad::IdleState>()) ChangeState<Dirad::IdleState>();
    }
}

}  // namespace Brennik::Tolvik
