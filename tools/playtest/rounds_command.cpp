/*
 * Follows the duel's state machine from a job that runs before each frame, and turns its changes
 * of state into one JSON line per decided round. Entering the duelling state makes Begin note the
 * conditions at the start; leaving it with a winner makes End add the outcome to the same node and
 * print it. The on and off commands store and remove that job.
 */
#include <numeric>

#include "engine/core/strings.h"
#include "modes/duel/duel_blackboard.h"
#include "modes/duel/states/duelling.h"
#include "online/matchmaking/matchmaking_service.h"
#include "playtest/playtest.h"

namespace Brennik::Playtest {
namespace {

using namespace Tolvik;

constexpr const char* JobName = "rounds";

/// Watches the duel, and prints a line of JSON for each round that is fought to its end.
class RoundReporter {
public:
    void operator()() {
        // The scene is searched every 30th frame at most, and not at all while a machine is held.
        if (!machine && Time::FrameCount() % FramesPerSearch == 0) machine = Scenes::Find<DuelStateMachine>();
        const bool isFighting = machine && machine->IsIn<DuelDuellingState>();
        if (isFighting && !wasFighting) Begin(machine->Blackboard());
        // The machine is tested again because isFighting is also false without one. A round that
        // stops with no winner prints nothing.
        if (!isFighting && wasFighting && machine && !machine->Blackboard().SubSession.winner.empty()) {
            End(machine->Blackboard());
        }
        wasFighting = isFighting;
    }

private:
    void Begin(const DuelBlackboard& duel) {
        const PlayerStats& opponent = duel.tournamentInfo.OpponentStats();
        // Starts afresh, or the level, rank and score of an earlier duel would linger in one that
        // has no level.
        line = {};
        line.Set("round", duel.tournamentInfo.Index() + 1);
        line.Set("arena", duel.CurrentArena->Identifier());
        line.Set("weapon", std::string(NameOf(duel.weaponCase->GetWeaponName())));
        line.Set("character", std::string(NameOf(duel.Player->Identifier())));
        // Read now because the fight changes it; End reads the same value again as health_left.
        line.Set("health", duel.PlayerInfo.Body.Health());
        line.Set("coins", duel.progress->Consumable()->GetValue(ConsumableTypes::Coins));
        line.Set("opponent", std::string(NameOf(duel.Opponent->Identifier())));
        line.Set("opponent_hit_rate", opponent.hitRate);
        line.Set("opponent_aim_speed", opponent.aimSpeed.firstShot);
        if (duel.level) {
            const Ref<MatchmakingService> matchmaking = MatchmakingLocator::Service();
            line.Set("level", duel.level->Identifier());
            line.Set("rank", int(matchmaking->GetRankProgress().rank));
            line.Set("score", matchmaking->GetStats().score);
        }
        began = Time::Now();
    }

    void End(const DuelBlackboard& duel) {
        const bool isWon = duel.SubSession.winner == "Player";
        const float seconds = Time::Now() - began;
        // It is the loser's height that counts: the opponent's if the player won, otherwise the
        // player's.
        const bool fell = (isWon ? duel.Opponent : duel.Player)->Owner()->Position().y < FallenBelow;
        line.Set("won", isWon);
        // A fall goes before the clock, and the clock before a shot. A round that ends 0.05 s
        // short of FightTime still counts as decided by time, as that is within Slack.
        line.Set("by", fell ? "fall" : seconds > DuelDuellingState::FightTime - Slack ? "time" : "shot");
        line.Set("seconds", seconds);
        // The player's hits are read off the opponent's body, summed over its parts.
        const HitCounts& hits = duel.OpponentInfo.Body.BodyPartHits();
        line.Set("shots", duel.PlayerInfo.Weapon.Shots());
        line.Set("hits", std::reduce(hits.begin(), hits.end()));
        line.Set("health_left", duel.PlayerInfo.Body.Health());
        line.Set("opponent_health_left", duel.OpponentInfo.Body.Health());
        fmt::print("{}\n", ToJsonText(line));
    }

    static constexpr int FramesPerSearch = 30;
    static constexpr float FallenBelow = -4.5f;
    static constexpr float Slack = 0.1f;  // seconds

    Ref<DuelStateMachine> machine;
    bool wasFighting = false;
    float began = 0;
    Node line;
};

const Command roundsCommand{"rounds", [](Words& words) -> Action {
                                if (words.Accept("off"))
                                    return [](Session& session) { session.beforeFrame.erase(JobName); };
                                if (!words.Accept("on")) throw ScriptError("expected on or off");
                                // Turning it on twice replaces the reporter under the same name,
                                // so no round is printed twice.
                                return [](Session& session) { session.beforeFrame[JobName] = RoundReporter(); };
                            }};

}  // namespace
}  // namespace Brennik::Playtest
