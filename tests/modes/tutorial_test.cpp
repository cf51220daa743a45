/*
 * Plays the tutorial's lessons in the real scene and checks what the player earns. The constructor
 * runs the scene to its first lesson, and the tests then jump to the state they need with
 * ChangeState instead of playing up to it. Rewards and the end are noted as words in one string,
 * as they come.
 */
#include "common/application_environment.h"
#include "modes/tutorial/duel_states.h"
#include "modes/tutorial/framing_states.h"
#include "modes/tutorial/lesson_states.h"
#include "modes/tutorial/tutorial_blackboard.h"
#include "progression/player_progress_storage.h"
#include "support/world_test.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {
namespace {

/// The real scene with the test as its host, up to the first lesson.
class Tutorial : public WorldTest {
protected:
    Tutorial() {
        ApplicationEnvironment::SetMode(EnvironmentMode::Full);
        progress.Validate();
        Scenes::Load("Audio");
        Scenes::SetActive(Scenes::Load("Tutorial"));
        machine = Scenes::Find<TutorialStateMachine>();
        machine->Communication()->OnReward.Add(this, [this](GameResultData&) { events += "reward "; });
        machine->Communication()->OnEnd.Add(this, [this](auto) { events += "end"; });
        machine->Setup(&progress, {}, {}, WeaponSkin::Default, GameMode::Tutorial);
        machine->Communication()->Begin();
        // An EXPECT, because the ASSERT macros return from their function and cannot stand in a
        // constructor.
        EXPECT_TRUE(RunUntil([&] { return machine->IsIn<TutorialLearnControlsState>(); }));
    }

    void Hit(Ref<SpawnTarget> can) {
        DamageData shot;
        shot.HitType = HitType::Valid;
        can->TakeDamage(shot);
        RunFrames(2);
    }

    PlayerProgressStorage progress;
    Ref<TutorialStateMachine> machine;
    std::string events;
};

TEST_F(Tutorial, TheSittingCanCompletesItAndLostCansDoNot) {
    machine->ChangeState<TutorialTargetPracticeState>();
    RunSeconds(30);
    // Nothing has been shot by now, so these hits come from lost cans alone, and they must not
    // have raised an event.
    EXPECT_GT(machine->Blackboard().spawnTargets->InvalidHits(), 3);
    EXPECT_EQ(events, "");
    Hit(machine->Blackboard().spawnTargets->FirstTarget());
    EXPECT_EQ(events, "reward ");
    EXPECT_FALSE(progress.Collectables()->Owns(Sponkler::Chicken));
}

TEST_F(Tutorial, ACanShotOutOfTheAirGivesTheChicken) {
    machine->ChangeState<TutorialTargetPracticeState>();
    Ref<SpawnTarget> can;
    // Keeps the latest can added, so the wait below follows whichever is newest until one is above
    // a height of 2.
    machine->Blackboard().spawnTargets->OnItemAdded.Add(this, [&](Ref<SpawnTarget> item) { can = item; });
    ASSERT_TRUE(RunUntil([&] { return can && can->Position().y > 2; }));
    Hit(can);
    EXPECT_EQ(progress.Collectables()->SelectedSponkler(), Sponkler::Chicken);
}

TEST_F(Tutorial, TheDuelEndsWithTheBot) {
    Instantiate(machine->Blackboard().weapon->soundGroup);
    machine->ChangeState<TutorialPrepareDuelState>();
    ASSERT_TRUE(RunUntil([&] { return machine->IsIn<TutorialFirstDuelState>(); }));
    // The bot has to have fired before its health is drained, so that the duel ends while truly
    // under way.
    ASSERT_TRUE(RunUntil([&] { return machine->Blackboard().player2->GetInfo().Weapon.Shots() > 0; }, 20));
    machine->Blackboard().player2->DrainHealth();
    RunFrames(4);
    EXPECT_EQ(events, "end");
}

}  // namespace
}  // namespace Brennik::Tolvik
