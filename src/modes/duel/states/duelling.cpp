/*
 * Runs the fight frame by frame, from the release of the duellists until one of them is knocked
 * out. Each update counts down two timers, shows the cooldown after a shot and feeds the recorder.
 * The result is asked for last, so health drained by the timeout is seen in the same frame. The
 * winner goes into the blackboard for the states that follow, and Exit ends the pause permission,
 * arena mode and stopwatch that Enter began.
 */
#include "modes/duel/states/duelling.h"

#include "modes/duel/duel_blackboard.h"
#include "modes/duel/states/round_end.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

void DuelDuellingState::Enter() {
    DuelBlackboard& duel = Blackboard();
    duel.IsPauseEnabled = true;
    timeout = FightTime;
    duel.PoseController->SetIsAiming(true);
    GameAudio::DrawWeaponSound();
    frameTimes.emplace(FightTime);

    // Starts from the present count, so shots the weapon already carries are not taken for a new
    // one in the first update.
    cachedPlayerShots = duel.PlayerInfo.Weapon.Shots();
    duel.PlayerRecorder.RegisterSuccessfulDraw(true);
    duel.PlayerRecorder.BeginReactionTimeTracking();
    for (const Ref<Character>& character : {duel.Player, duel.Opponent}) {
        character->SetFreeMovementEnabled(true);
        character->SetShootEnabled(true);
        character->SetGodModeEnabled(false);
    }
    duel.StopWatch.Start();
    duel.CurrentArena->EnterMode();
    cameraDelayTime = duel.CurrentArena->EntryModeCameraSetting().SwitchToGameplayDelay();
}

void DuelDuellingState::OnUpdate() {
    DuelBlackboard& duel = Blackboard();
    TickTimeout();
    TickCameraDelay();

    const WeaponInfo& weapon = duel.PlayerInfo.Weapon;
    // Compares last frame's count with the present one and stores the latter: 2 to 3 is true once,
    // then 3 to 3 is false.
    const bool hasShot = std::exchange(cachedPlayerShots, weapon.Shots()) != weapon.Shots();
    if (hasShot) {
        duel.DuelUIFacade.WeaponCooldown(duel.Player->Owner(), duel.CameraController->GetCamera(),
                                         weapon.RemainingCooldown());
    }
    duel.DuelUIFacade.RefreshHealth();
    RecordAim(hasShot);
    CheckRoundEnd();
}

void DuelDuellingState::Exit() {
    DuelBlackboard& duel = Blackboard();
    duel.IsPauseEnabled = false;
    StatsBroadcasterLocator::Service()->PostRoutine(
        frameTimes->End(duel.CurrentArena->Identifier(), {duel.Player->Name(), duel.Opponent->Name()}));
    frameTimes.reset();
    duel.CurrentArena->ExitMode();
    duel.DuelUIFacade.WeaponCooldownVisibility(false);
    duel.StopWatch.Stop();
}

void DuelDuellingState::TickTimeout() {
    // A spent timer stays at or below zero, which keeps the drain below from happening twice in a
    // round.
    if (timeout <= 0) return;
    timeout -= Time::Delta();
    if (timeout > 0) return;

    const DuelBlackboard& duel = Blackboard();
    // Equal health counts against the player: 40 to 40 drains the player, 41 to 40 the opponent.
    const bool isPlayerAhead = duel.PlayerInfo.Body.Health() > duel.OpponentInfo.Body.Health();
    (isPlayerAhead ? duel.Opponent : duel.Player)->DrainHealth();
}

void DuelDuellingState::TickCameraDelay() {
    if (!cameraDelayTime) return;
    *cameraDelayTime -= Time::Delta();
    if (*cameraDelayTime > 0) return;

    // Emptied so that the targets are set once per round. The arena must offer at least two
    // points, or at() throws.
    cameraDelayTime.reset();
    const DuelBlackboard& duel = Blackboard();
    const std::vector<Ref<CameraTarget>>& targets = duel.CurrentArena->CameraSetup()->GameplayPoi();
    targets.at(0)->SetTarget(duel.Player->Owner());
    targets.at(1)->SetTarget(duel.Opponent->Owner());
}

void DuelDuellingState::RecordAim(bool hasShot) {
    PlayerRecorder& recorder = Blackboard().PlayerRecorder;
    const AimInfo& aim = Blackboard().PlayerInfo.Aim;
    // Raising the weapon ends the reaction time and opens an aim recording. Each shot closes one
    // recording and opens the next, so one is left open for DuelDeathState to close.
    if (!aim.IsAimLowered() && recorder.IsTrackingReactionTime()) {
        recorder.EndReactionTimeTracking(true);
        recorder.BeginAimTracking(aim.TargetAngle());
    }
    if (hasShot && recorder.IsTrackingAim()) {
        recorder.EndAimTracking(aim.TargetAngle(), true);
        recorder.BeginAimTracking(aim.TargetAngle());
    }
}

// The opponent is asked first, so a double knock-out is the player's.
void DuelDuellingState::CheckRoundEnd() {
    DuelBlackboard& duel = Blackboard();
    if (!duel.OpponentInfo.Body.Alive()) {
        duel.SubSession.winner = "Player";
        duel.SubSession.killTime = duel.StopWatch.Elapsed();
        duel.Session.SetFastestKillTime(duel.SubSession.killTime);
        ++duel.Session.wins;
        ChangeState<DuelDeathState>();
    } else if (!duel.PlayerInfo.Body.Alive()) {
        duel.SubSession.winner = "Opponent";
        ChangeState<DuelDeathState>();
    }
}

}  // namespace Brennik::Tolvik
