/*
 * Plays a bot's side of a duel as coroutines that wait, raise events on the shared input and then
 * change state. Idling leads to reacting and on to `AimState`, to which shooting and interruption
 * both return, while a revived bot idles again. The states hand each other values through the
 * blackboard, such as the fall count and the charge time.
 */
#include "bots/dirad/dirad_states.h"

#include "bots/dirad/aim_state.h"
#include "engine/core/log.h"

namespace Brennik::Tolvik::Dirad {
namespace {

constexpr float longestHesitation = 0.5f;  // seconds before a shot
constexpr float swayPerFrame = 0.001f;     // radians

Routine SwayUntil(IInput& input, std::function<bool()> done) {
    for (float time = 0; !done();) {
        co_await NextFrame();
        time += Time::Delta();
        // The sine changes sign about every 1.57 seconds, so the small turns go back and forth
        // instead of adding up.
        input.OnDeltaAngle(std::sin(2 * time) * swayPerFrame);
    }
}

}  // namespace

void InitState::Enter() { Log::Info("┗|o･⊥･|ﾟo｡oﾟＧooｄ мｏγйｉйｇﾟo｡oﾟ|･⊥･o|┓"); }

Routine InitState::Enumerator() {
    const DiradBlackboard& board = Blackboard();
    co_await Until([&] { return board.HasDuellists() && board.Target.IsInitialized() && board.Self.IsInitialized(); });
    ChangeState<IdleState>();
}

// The selector is built on leaving because the target's parts can be relied on only after the wait
// above.
void InitState::Exit() { Blackboard().BodyPartSelector = BodyPartSelector(Blackboard().Target.Body.BodyParts()); }

void IdleState::Enter() {
    // Falls from an earlier fight would otherwise shorten the interruptions in the next one.
    Blackboard().FallFrameCheck.Reset();
    Blackboard().ChargeupTimeLimit = 0;
}

Routine IdleState::Enumerator() {
    const DiradBlackboard& board = Blackboard();
    co_await SwayUntil(*board.Input, [&] { return board.Target.Body.Alive() && board.Self.Aim.FreeMovement(); });
    ChangeState<ReactState>();
}

Routine ReactState::Enumerator() {
    const DiradBlackboard& board = Blackboard();
    // At a rate of 0.8, a draw of 0.9 is hasty: the bot then aims at once, without waiting for
    // permission to shoot or for its reaction time.
    const bool isHasty = Random::Value() > board.Stats.successfulDrawRate;
    if (!isHasty) {
        co_await SwayUntil(*board.Input, [&] { return board.Self.ShootingAllowed(); });
        co_await Seconds(board.Stats.reactionTime);
    }
    ChangeState<AimState>();
}

Routine ShootState::Enumerator() {
    const DiradBlackboard& board = Blackboard();
    const WeaponInfo& weapon = board.Self.Weapon;
    const float cooldown = weapon.RemainingCooldown();
    const float longest = std::max(longestHesitation - cooldown, 0.0f);
    // The lower bound is capped so that the range can't turn upside down. A cooldown of 0.2 gives
    // 0.2 to 0.3 seconds.
    const float hesitation = Random::Range(std::min(cooldown, longest), longest);
    const float charging = board.ChargeupTimeLimit - weapon.CurrentChargeupTime();
    // The longer wait wins: with a limit of 0.8 and 0.3 already charged, 0.5 seconds remain, which
    // outlasts a hesitation of 0.2.
    for (float left = std::max(hesitation, charging); left > 0; left -= Time::Delta()) {
        board.Input->OnDeltaAngle(0);  // lets the arm catch up with the aim
        co_await NextFrame();
    }
    co_await NextFrame();

    if (weapon.WeaponData()->chargeUpTime > 0) {
        board.Input->OnReleaseShoot();
    } else {
        board.Input->OnTapShoot();
    }
    board.Input->OnDeltaAngle(0);
    co_await NextFrame();
    ChangeState<AimState>();
}

Routine InterruptionState::Enumerator() {
    const DiradBlackboard& board = Blackboard();
    // Expects the present fall to be counted already, so that the first has exponent 0 and lasts
    // the full time. A time of 1 and a falloff of 0.5 give 1, 0.5 and 0.25 seconds.
    const int earlierFalls = board.FallFrameCheck.GetFallCount() - 1;
    const float time = board.Stats.interruptionTime * std::pow(board.Stats.interruptionFalloff, float(earlierFalls));
    if (board.Self.Weapon.CurrentChargeupTime() > 0) board.Input->OnReleaseShoot();
    co_await NextFrame();
    if (time > 0) co_await Seconds(time);
    ChangeState<AimState>();
}

Routine DeathState::Enumerator() {
    co_await Until([this] { return Blackboard().Self.Body.Alive(); });
    co_await NextFrame();
    ChangeState<IdleState>();
}

}  // namespace Brennik::Tolvik::Dirad
