/*
 * Plays skillshot missions, and adds the script command that waits for a mission's result and
 * prints it as JSON. In each frame Play picks one source of shots: the level's recorded solution
 * while it lasts, then the hunter, or PlayToLose if the skill asks for it. All of them aim through
 * the player's marksman, and the state machine that Look found tells whether they may fire yet.
 */
#include "playtest/player/missions.h"

#include <cstdio>

#include "modes/skillshot/missions/mission_solution.h"
#include "modes/skillshot/skeet_blackboard.h"
#include "modes/skillshot/states/run_states.h"
#include "playtest/playtest.h"

namespace Brennik::Playtest {
namespace {

using namespace Tolvik;

constexpr float AtTheGround = -1;  // radians; just high enough to count as drawn

/// Waits for the mission that is being played, or else the next, to be decided, and prints how.
void PrintOutcome(Session& session, float seconds) {
    // Searches anew on each call, since the wait may start before there is any state machine.
    const auto isShooting = [] {
        const Ref<SkeetStateMachine> machine = Scenes::Find<SkeetStateMachine>();
        return machine && machine->IsIn<SkeetShootingState>();
    };
    if (!session.WaitUntil(isShooting, seconds)) throw Failure("no mission began");
    const Ref<SkeetStateMachine> machine = Scenes::Find<SkeetStateMachine>();
    // This wait gets the full time again, so the default of 90 allows up to 180 seconds in all.
    const bool isDecided = session.WaitUntil([&] { return !machine->IsIn<SkeetShootingState>(); }, seconds);

    SkeetMissionHandler& missions = machine->Blackboard().MissionHandler;
    const IConditionResource& counters = missions.Resources();
    // The line is printed before the failure is thrown, so an undecided mission reports its
    // counters too.
    Node line = Node::Map();
    line.Set("mission", missions.Mission().Title());
    line.Set("result", NameOf(missions.Validator().State()));
    line.Set("stars", missions.Validator().Stars());
    line.Set("of", missions.Mission().StarsTotal());
    line.Set("hits", counters.ValidHits());
    line.Set("invalid", counters.InvalidHits());
    line.Set("points", counters.Points());
    line.Set("shots", counters.Shots());
    // Rounds to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
    line.Set("time", std::round(counters.Time() * 100.0) / 100);
    std::puts(ToJsonText(line).c_str());
    if (!isDecided) throw Failure("the mission was not decided");
}

const Command outcomeCommand{"outcome", [](Words& words) -> Action {
                                 const float seconds = words.Accept("within") ? words.Seconds() : 90;
                                 return [=](Session& session) { PrintOutcome(session, seconds); };
                             }};

}  // namespace

void MissionPlayer::Look(const Probe&) { machine = Scenes::Find<SkeetStateMachine>(); }

bool MissionPlayer::Play(Player& player) {
    if (!machine || !machine->HasBlackboard()) return false;
    SkeetBlackboard& board = machine->Blackboard();
    const bool isShooting = machine->IsIn<SkeetShootingState>();
    if (!isShooting && !machine->IsIn<SkeetPreCountdownState>()) {
        player.marksman.StandDown();
        // True claims the frame, so that no tap goes to the screen while the presenter is
        // interactable.
        return board.progressPresenter.IsInteractable();  // the HUD's retry button is no way on
    }

    const CharacterInfo& self = board.player->GetInfo();
    if (player.skill.playsToLose) {
        PlayToLose(player, self);
    } else if (!ReplaySolution(player, self)) {
        // Hunt stays true while there are targets, even if none can be shot at yet, so ShootAlong
        // doesn't spoil its aim or its wait. Before the shooting starts, the weapon is only
        // raised.
        const bool hasTarget = isShooting && hunter.Hunt(player, self, board.MissionHandler.CurrentLevel()->Owner());
        if (!hasTarget) player.marksman.ShootAlong(self, 0.2f, 0, false);
    }
    return true;
}

bool MissionPlayer::ReplaySolution(Player& player, const CharacterInfo& self) {
    constexpr float tolerance = 0.0005f;
    SkeetBlackboard& board = machine->Blackboard();
    const Ref<MissionSolution> solution = board.MissionHandler.CurrentLevel()->GetComponent<MissionSolution>();
    if (!solution || solution->shots.empty()) return false;

    // The number of shots fired is the index of the next one to replay. With three recorded, 0 to
    // 2 replay a shot, 3 waits while a projectile is alive, and 4 or more means that the hunter
    // has taken over.
    const size_t fired = self.Weapon.Shots();
    if (fired < solution->shots.size()) {
        const MissionSolution::Shot& shot = solution->shots[fired];
        // The aim is taken up ahead of time; only the last argument waits for the shot to be due
        // on a running stopwatch.
        player.marksman.ShootAlong(self, shot.angle * DegreesToRadians, tolerance,
                                   board.stopWatch.IsOn() && solution->IsDue(shot, board.stopWatch.Elapsed()));
        return true;
    }
    if (fired > solution->shots.size() || self.Weapon.ActiveProjectiles() == 0) return false;
    player.marksman.StandDown();  // the trick is still playing out
    return true;
}

void MissionPlayer::PlayToLose(Player& player, const CharacterInfo& self) {
    const bool isShooting = machine->IsIn<SkeetShootingState>();
    const Ref<MissionLevel> level = machine->Blackboard().MissionHandler.CurrentLevel();
    if (isShooting && hunter.Hunt(player, self, level->Owner(), HitType::Invalid)) return;
    // A shell would bounce off the ground and on into the targets.
    const bool firesShells = self.Weapon.WeaponData()->weaponName == WeaponName::Launcher;
    // The weapon is aimed during the countdown already, but fires only in the shooting state.
    player.marksman.ShootAlong(self, firesShells ? AimController::ClampAngleTop : AtTheGround, 0.05f, isShooting);
}

}  // namespace Brennik::Playtest
