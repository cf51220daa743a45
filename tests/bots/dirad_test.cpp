/*
 * Puts a bot on the right of a duel ground and watches its state machine, its shots and its hits.
 * Line takes the weapon, then the left side's stats and then the right's; Draw or Fight sets
 * things going, and the tests run frames until a state or a shot comes. Expected times are worked
 * out from the same stats that the bot was given. The slow tests add up many fights, since a
 * single one depends too much on chance.
 */
#include "bots/dirad/aim_state.h"
#include "bots/dirad/dirad_states.h"
#include "bots/skill/player_recorder.h"
#include "support/duel_ground.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {
namespace {

using namespace Dirad;

class DiradTest : public DuelGround {
protected:
    DiradStateMachine& Bot() { return *right->GetComponent<DiradStateMachine>(); }
    int Shots() { return right->GetInfo().Weapon.Shots(); }

    // Runs frames until the bot is in the state and gives the time that took. If the bot is there
    // already the answer is near 0, so to see a state entered again, wait for another one first. A
    // state that isn't reached fails the test, but the call still returns.
    template <class State>
    float SecondsUntil() {
        const float start = Time::Now();
        EXPECT_TRUE(RunUntil([&] { return Bot().IsIn<State>(); }));
        return Time::Now() - start;
    }
};

TEST_F(DiradTest, OnlyACleanDrawWaitsForTheReactionTime) {
    // Rates of 1 and 0 leave nothing to chance: the bot aims 0.8 s after the signal in the first
    // round and at once in the second.
    for (const float drawRate : {1.0f, 0.0f}) {
        PlayerStats stats = Profile(1);
        stats.successfulDrawRate = drawRate;
        stats.reactionTime = 0.8f;
        Line(Item("revolver"), {}, stats);
        RunSeconds(1);
        EXPECT_TRUE(Bot().IsIn<IdleState>());
        Draw();
        EXPECT_NEAR(SecondsUntil<AimState>(), 0.8f * drawRate, 0.05f);
        // An angle divided by the aim's speed gives the time to the shot: at a speed of 2 it would
        // be 1.6 / 2 = 0.8 s.
        EXPECT_NEAR(SecondsUntil<ShootState>(), 1.6f / stats.aimSpeed.firstShot, 0.2f);
    }
}

TEST_F(DiradTest, EachFallPutsItOffForLess) {
    PlayerStats stats = Profile(0);
    // So slow an aim would need 1.6 / 0.01 = 160 s for its shot, so none comes between the falls.
    stats.aimSpeed.firstShot = 0.01f;
    stats.interruptionFalloff = 0.5f;
    Line(Item("revolver"), {}, stats);
    Draw();
    // The falloff of 0.5 halves the delay at each fall: 1 s after the first, 1 x 0.5 = 0.5 s after
    // the second.
    for (const float expected : {1.0f, 0.5f}) {
        RunSeconds(2);
        right->Fall();
        EXPECT_LT(SecondsUntil<InterruptionState>(), 0.1f);
        EXPECT_NEAR(SecondsUntil<AimState>(), expected, 0.06f);
    }
}

TEST_F(DiradTest, ItStopsWhenTheFightIsOverOrItIsDeadOrItsTargetIsGone) {
    Line(Item("crossbow"), {}, Profile(1));
    EXPECT_EQ(Fight(), right);
    // Winning alone doesn't send the bot back to idle; the end of shooting does.
    RunFrames(2);
    EXPECT_FALSE(Bot().IsIn<IdleState>());
    right->SetShooting(false);
    EXPECT_LT(SecondsUntil<IdleState>(), 0.05f);

    right->DrainHealth();
    EXPECT_LT(SecondsUntil<DeathState>(), 0.05f);
    right->ResetHealth(100);
    // The bot has to be alive and idle again, so that the change of state below comes from the
    // lost target and not from its death.
    SecondsUntil<IdleState>();

    Destroy(left->Owner());
    SecondsUntil<InitState>();
}

TEST_F(DiradTest, AProfileWithOnlyLegHitsStillFindsAMarkAfterAMiss) {
    Line(Item("revolver"), {}, Profile(0, HitArea::Leg));
    Draw();
    ASSERT_TRUE(RunUntil([&] { return Shots() == 1; }));
    // The blackboard is changed in the middle of the fight, so the next choice of a mark is meant
    // to hit.
    Bot().Blackboard().Stats.hitRate = 1;
    SecondsUntil<AimState>();
    // Straight after a miss the legs are closed to it, so it takes the chest although the profile
    // has only leg hits. The cast to a reference throws if the bot has left AimState.
    EXPECT_EQ(dynamic_cast<AimState&>(*Bot().CurrentState()).PreviousBodyPart()->BodyPartType(), HitArea::Chest);

    // After the chest it never means to miss, and the legs are open again.
    Bot().Blackboard().Stats.hitRate = 0;
    // The bot is still in AimState here, so the shot is awaited first; otherwise the next wait
    // would end at once on the old mark.
    SecondsUntil<ShootState>();
    SecondsUntil<AimState>();
    EXPECT_EQ(dynamic_cast<AimState&>(*Bot().CurrentState()).PreviousBodyPart()->BodyPartType(), HitArea::Leg);
}

TEST_F(DiradTest, ATargetWithNoPartsLeavesTheAimWhereItIs) {
    Line(Item("crossbow"), {}, Profile(1));
    // Emptied before the draw, so that the bot has no part to aim at from the start. It still has
    // to shoot, with its aim lowered.
    Bot().Blackboard().BodyPartSelector = {};
    Draw();
    EXPECT_TRUE(RunUntil([&] { return Shots() == 1; }));
    EXPECT_TRUE(right->GetInfo().Aim.IsAimLowered());
}

TEST_F(DiradTest, ARecordedFightGivesBackTheProfileThatFoughtIt) {
    // Sure shots at the chest, and then shots that miss half the time and go for the head as often as the chest.
    for (const auto [hitRate, headShare] : {std::pair{1.0f, 0.0f}, {0.5f, 0.5f}}) {
        SCOPED_TRACE(hitRate);
        PlayerStats stats = Profile(hitRate);
        stats.hitDistribution.SetHits(HitArea::Head, headShare);
        stats.hitDistribution.SetHits(HitArea::Chest, 1 - headShare);
        stats.successfulDrawRate = 1;
        stats.reactionTime = 0.5f;
        stats.aimSpeed.firstShot = 0.5f;  // slow, so that the pause before the shot counts for little
        Line(Item("sniper_rifle"), {}, stats);
        Draw();

        PlayerRecorder recorder;
        // This copy keeps following the character, which the waits below rely on.
        const AimInfo aim = right->GetInfo().Aim;
        recorder.BeginReactionTimeTracking();
        ASSERT_TRUE(RunUntil([&] { return !aim.IsAimLowered(); }));
        recorder.EndReactionTimeTracking(true);
        recorder.BeginAimTracking(aim.TargetAngle());
        float angle = 0;  // the last before the recoil
        // The comma stores the angle on each frame without a shot and then yields false. Once a
        // shot is counted, the left side ends the wait first and the stored angle stays that of an
        // earlier frame.
        ASSERT_TRUE(RunUntil([&] { return Shots() > 0 || (angle = aim.TargetAngle(), false); }));
        recorder.EndAimTracking(angle, true);
        ASSERT_TRUE(RunUntil([&] { return left->IsDead(); }, 30));
        recorder.RegisterShotCount(Shots());
        recorder.RegisterHits(left->GetInfo().Body.BodyPartHits());

        // The recorder's reaction ends only when the aim is no longer lowered, so the time the
        // barrel takes to climb that far is added to the planned one. At a speed of 0.5, an angle
        // of 0.1 would add 0.2 s.
        const float raising = (aim.RestrictedTopAngle() - AimController::ClampAngleBottom) / stats.aimSpeed.firstShot;
        EXPECT_NEAR(recorder.EndSession().ReactionTime, stats.reactionTime + raising, 0.15f);
        PlayerStatsCalculator calculator;
        calculator.AddRecording(recorder.EndSession());
        const PlayerStats recorded = calculator.ComputePlayerStats();

        const auto& hits = left->GetInfo().Body.BodyPartHits();
        // The record is held against the hits counted in this fight and not against the profile: a
        // few shots at a rate of 0.5 seldom land exactly half the time.
        const float landed = float(HitsOn(left));
        EXPECT_FLOAT_EQ(recorded.hitRate, landed / float(Shots()));
        EXPECT_FLOAT_EQ(recorded.hitDistribution.GetHits(HitArea::Head), float(hits[size_t(HitArea::Head)]) / landed);
        EXPECT_FLOAT_EQ(recorded.hitDistribution.GetHits(HitArea::Chest), float(hits[size_t(HitArea::Chest)]) / landed);
        if (hitRate == 1) {
            EXPECT_EQ(recorded.hitRate, 1);
            EXPECT_EQ(recorded.hitDistribution.GetHits(HitArea::Chest), 1);
        } else {
            EXPECT_LT(recorded.hitRate, 1);
            EXPECT_GT(recorded.hitDistribution.GetHits(HitArea::Head), 0);
        }
        // A little slower than planned: it pauses before the shot, and the barrel rises to meet the target.
        EXPECT_NEAR(recorded.aimSpeed.firstShot, 0.8f * stats.aimSpeed.firstShot, 0.1f);
    }
}

using DiradTest_Slow = DiradTest;

TEST_F(DiradTest_Slow, WithEveryWeaponItsHitRateFollowsItsProfileAndAFightTakesThreeToSixHits) {
    constexpr int fights = 5;
    for (const Ref<WeaponCase>& weapon : LoadAsset<Armory>("weapons/armories/playable")->GetWeaponCases()) {
        SCOPED_TRACE(weapon->Name());
        std::vector<float> rates;
        int hits = 0;
        for (const float hitRate : {0.0f, 0.3f, 1.0f}) {
            // This clears hits as well, so after the loop it holds the total at a rate of 1 alone,
            // from which the hits per fight are taken.
            int shots = hits = 0;
            for (int fight = 0; fight < fights; ++fight) {
                Line(weapon->Default(), {}, Profile(hitRate));
                // A bot that always misses can't finish its opponent, so its fights are cut short.
                Fight(hitRate == 0 ? 3 : 15);
                shots += Shots();
                hits += HitsOn(left);
            }
            rates.push_back(float(hits) / float(shots));
        }
        EXPECT_EQ(rates[0], 0);
        EXPECT_GT(rates[1], 0.15f);
        EXPECT_GT(rates[2], std::max(rates[1], 0.8f));
        // The average is rounded first: 22 hits in 5 fights are 4.4 and count as 4.
        EXPECT_GE(RoundToInt(float(hits) / fights), 3);
        EXPECT_LE(RoundToInt(float(hits) / fights), 6);
    }
}

TEST_F(DiradTest_Slow, ALaterOpponentBeatsAnEarlierOneInMostFights) {
    for (const char* name : {"bots/first_tournament", "bots/practice"}) {
        const auto presets = LoadAsset<PlayerStatsCollection>(name);
        // Compares opponents three places apart and stops before the stronger one would run past
        // the end: with 8 presets, weak goes from 0 to 4.
        for (int weak = 0; weak + 3 < presets->PresetCount(); ++weak) {
            int fights = 0;
            int wins = 0;
            for (const Ref<WeaponCase>& weapon : LoadAsset<Armory>("weapons/armories/playable")->GetWeaponCases()) {
                for (const int onTheLeft : {0, 1}) {
                    // With onTheLeft at 1 the left gets the later preset and the right the earlier
                    // one; at 0 they change places. Each weapon is fought both ways, so that
                    // neither side's advantage decides the count.
                    Line(weapon->Default(), presets->GetPreset(weak + 3 * onTheLeft),
                         presets->GetPreset(weak + 3 * !onTheLeft));
                    wins += Fight() == (onTheLeft ? left : right);
                    ++fights;
                }
            }
            // With 10 weapons there would be 20 fights, and the later opponent would need at least
            // 13 of them.
            EXPECT_GT(wins, fights * 0.6f) << name << " " << weak;
        }
    }
}

}  // namespace
}  // namespace Brennik::Tolvik
