/*
 * Checks how a mission is judged, from the text of a condition up to a spawned level with its
 * camera. In the earlier tests Rule turns text into conditions, a validator weighs the mission
 * against the counters, and the test changes either of these to move the verdict. The later tests
 * build a level from YAML text, activate it and let frames run, then read the level's own counts
 * or the camera's target group.
 */
#include "modes/skillshot/missions/mission_level.h"
#include "modes/skillshot/missions/mission_validator.h"
#include "modes/skillshot/skeet_camera.h"
#include "stage/camera/camera_target.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

using enum MissionValidator::MissionResult;

// Text that does not form a valid rule throws ContentError here, before any validator sees it.
MissionConditionGroup Rule(const char* text) { return MissionConditionGroup::FromNode(Node(text)); }

// Hits, shots and time can be changed between two validations; the other counters are fixed. Apart
// from the two zeros the starting values differ, so a condition that read the wrong counter would
// meet a different number.
struct Counters : IConditionResource {
    int ValidHits() const override { return hits; }
    int InvalidHits() const override { return 1; }
    float NeutralHits() const override { return 0; }
    int Shots() const override { return shots; }
    int ActiveProjectiles() const override { return 2; }
    float Time() const override { return time; }
    int Points() const override { return 250; }
    int RemainingTargets() const override { return 7; }
    int ValidHitsGoal() const override { return 0; }

    int hits = 3;
    int shots = 5;
    float time = 9.5f;
};

class MissionRules : public WorldTest {
protected:
    // Each call makes a new validator, because one that has reached a verdict keeps it and would
    // ignore later changes to the mission.
    MissionValidator::MissionResult Judge() {
        MissionValidator validator(&mission, &counters);
        validator.Validate();
        return validator.State();
    }

    /// A mission level with these spawners, written as the children of its spawner group, and these other children.
    static Ref<MissionLevel> SpawnLevel(std::string_view spawners, std::string_view others = {}) {
        // The text passes through fmt::format, so braces meant for YAML are doubled. The arguments
        // bring their own line breaks and indentation: six spaces for a spawner, two for another
        // child of the level.
        const std::string level = fmt::format(R"(
extends: missions/kit/level
with: {{title: Test, success: ValidHits >= 9}}
children:
  Spawners:
    components: {{LevelDesign: {{}}}}
    children:{}{})",
                                              spawners, others);
        return Spawn(level)->GetComponent<MissionLevel>();
    }

    MissionInfo mission;
    Counters counters;
};

TEST_F(MissionRules, CompareEachCounter) {
    for (const char* rule : {"ValidHits == 3 and InvalidHits != 0", "Shots >= 5 and Shots <= 5", "Time < 9.6",
                             "Points > 300 or RemainingTargets == 7", "ActiveProjectiles > 1 and NeutralHits == 0"}) {
        mission.success = Rule(rule);
        EXPECT_EQ(Judge(), Success) << rule;
    }
    // These rules are well formed but do not hold, which leaves the mission undecided. None >= 0
    // belongs here too: it parses, yet it is not met.
    for (const char* rule : {"Shots > 5 or Shots < 5", "ValidHits == 3 and Points != 250", "None >= 0"}) {
        mission.success = Rule(rule);
        EXPECT_EQ(Judge(), Validating) << rule;
    }
    // Refused are an empty text, a missing or non-numeric value, an unknown counter or operator, a
    // single & and, last, a rule that mixes "and" with "or".
    for (const char* rule : {"", "Shots >=", "Shot >= 1", "Shots => 1", "Shots >= many", "Time > 1 & Time < 2",
                             "Time > 1 and Time < 2 or Shots > 1"}) {
        EXPECT_THROW(Rule(rule), ContentError) << rule;
    }
}

TEST_F(MissionRules, SuccessBeatsFailureWhichBeatsExpiry) {
    EXPECT_EQ(Judge(), Validating);
    // The rules are added from the weakest verdict to the strongest and none is taken away, so at
    // the end all three hold at once and success wins.
    mission.expires = Rule("Time > 9");
    EXPECT_EQ(Judge(), Expired);
    mission.failure = Rule("Shots >= 5");
    EXPECT_EQ(Judge(), Failed);
    mission.success = Rule("ValidHits >= 3");
    EXPECT_EQ(Judge(), Success);
}

TEST_F(MissionRules, AFailureTellsWhichCounterDecidedIt) {
    // The cause is the first condition that holds. InvalidHits is 1, so ">= 2" is passed over and
    // Time, at 9.5, is named; with ">= 1" InvalidHits comes first. Points has no cause of its own
    // and gives None.
    for (const auto& [rule, cause] : {std::pair("InvalidHits >= 2 or Time >= 9", MissionType::Time),
                                      {"InvalidHits >= 1 or Time >= 9", MissionType::InvalidHits},
                                      {"Shots >= 5 and ActiveProjectiles > 1", MissionType::Shots},
                                      {"Points >= 250", MissionType::None}}) {
        mission.failure = Rule(rule);
        MissionValidator validator(&mission, &counters);
        validator.Validate();
        EXPECT_EQ(validator.State(), Failed) << rule;
        EXPECT_EQ(validator.FailureCause(), cause) << rule;
    }
    mission.success = Rule("ValidHits >= 3");
    MissionValidator won(&mission, &counters);
    won.Validate();
    EXPECT_EQ(won.FailureCause(), MissionType::None);
}

TEST_F(MissionRules, TheDecidingFrameKeepsItsStars) {
    mission.success = Rule("ValidHits >= 4");
    // At first 9.5 seconds and 5 shots meet two of these, and 3 hits miss the third. By the
    // deciding call the time is 11, so only the star for shots is left.
    mission.stars = {Rule("Time < 10"), Rule("Shots <= 5"), Rule("ValidHits >= 5")};
    MissionValidator validator(&mission, &counters);
    int verdicts = 0;
    validator.OnMissionResult.Add(this, [&](auto) { ++verdicts; });
    validator.Validate();
    EXPECT_EQ(validator.Stars(), 2);

    counters.time = 11;
    counters.hits = 4;
    EXPECT_TRUE(validator.Validate());
    // Six hits would earn the third star and six shots would lose the second, but the verdict is
    // in: Validate returns false and the stars stay as they were.
    counters.hits = counters.shots = 6;
    EXPECT_FALSE(validator.Validate());
    EXPECT_EQ(validator.StarConditions(), (std::vector{false, true, false}));
    EXPECT_EQ(verdicts, 1);
}

TEST_F(MissionRules, LimitsComeFromTheFailureAndTheExpiry) {
    mission.failure = Rule("Shots >= 2.7 or Time > 0");
    mission.expires = Rule("Time >= 30");
    // The limit is the 30 of the expiry, although the failure rule names a time as well, with the
    // value 0.
    EXPECT_EQ(mission.CalculateTimeLimit(), 30);
    // A shot condition joined by "or" to a time gives no shot limit, reported as -1. Joined by
    // "and" to ActiveProjectiles == 0 it does give one, and 2.7 comes out as 2.
    EXPECT_EQ(mission.MaxShotsAllowed(), -1);
    mission.failure = Rule("Shots >= 2.7 and ActiveProjectiles == 0");
    EXPECT_EQ(mission.MaxShotsAllowed(), 2);
}

TEST_F(MissionRules, ALevelCountsEachSpawnerOnceAndLosesWhatStrays) {
    Spawn("{extends: targets/shard_pools}");
    const Ref<MissionLevel> level = SpawnLevel(R"(
      Row:
        extends: targets/spawners/placed
        children:
          Near: {extends: targets/bottle, position: [4, 1, 0]}
          Far: {extends: targets/piggy_bank, position: [10, 1, 0], components: {DynamicTargetRadius: {}}}
      Queue:
        extends: targets/spawners/sequel
        children:
          First: {extends: targets/bottle, position: [40, 1, 0]}
          Second: {extends: targets/bottle, position: [12, 1, 0]}
)");
    std::string entered;
    level->OnItemEnterSafeArea.Add(this, [&](Ref<SpawnTarget> target) { entered += target->Name(); });
    level->Activate();
    RunSeconds(2);
    // Near, at x 4, is inside the safe area. Far at 10 and Second at 12 are outside it but still
    // count as remaining. First, at 40, has strayed too far, which makes one invalid hit and
    // leaves three of four targets.
    EXPECT_EQ(entered, "Near");
    EXPECT_EQ(level->InvalidHits(), 1);
    EXPECT_EQ(level->RemainingTargets(), 3);

    const Ref<Object> far = level->Owner()->Find("Far");
    // The radius is a fifth of the distance along x: 10 / 5 = 2.
    EXPECT_NEAR(far->GetComponent<DynamicTargetRadius>()->Radius(), 2, 0.01f);
    far->SetPosition({8, 1, 0});
    RunFrames(3);
    EXPECT_EQ(entered, "NearFar");
    far->SetPosition({26, 1, 0});
    RunFrames(3);
    EXPECT_EQ(level->InvalidHits(), 2);
    EXPECT_EQ(level->RemainingTargets(), 2);
}

TEST_F(MissionRules, TheCameraWidensForAThrownTargetOnceItLeavesTheSafeArea) {
    Spawn("{extends: targets/shard_pools}");
    const Ref<SkeetCamera> camera = Spawn("{extends: cameras/skeet}")->GetComponent<SkeetCamera>();
    const Ref<MissionLevel> level = SpawnLevel(R"(
      Trap: {extends: targets/spawners/trap, position: [4, 0, 0], with: {count: 1, wait: 0.2}}
)",
                                               R"(
  Mark: {position: [30, 1, 0], components: {CameraTarget: {}, DynamicTargetRadius: {}}}
)");
    // The clay joins the camera's group only through this event, so until it enters the safe area
    // the group holds just Mark.
    level->OnItemEnterSafeArea.Add(
        this, [&](Ref<SpawnTarget> target) { camera->AddTarget(SkeetCameraAngle::Gameplay, {target->Owner()}); });
    camera->AddTargets(SkeetCameraAngle::Gameplay, {level->Owner()->Find("Mark")->GetComponent<CameraTarget>()});
    level->Activate();

    const Ref<TargetGroup> group = camera->GetTargetGroup(SkeetCameraAngle::Gameplay);
    // Gives -1 when no member matches, so that 0 can only mean a member that is present without
    // widening the view.
    const auto radiusOf = [&](std::string_view name) {
        for (const TargetGroup::Member& member : group->Members())
            if (member.target->Name().starts_with(name)) return member.radius;
        return -1.0f;
    };
    // Finds the thrown target as the member that is not Mark, and gives an empty reference while
    // there is none.
    const auto clay = [&] {
        for (const TargetGroup::Member& member : group->Members())
            if (member.target->Name() != "Mark") return member.target;
        return Ref<Object>();
    };
    ASSERT_TRUE(RunUntil([&] { return bool(clay()); }, 5)) << "the clay never came into the safe area";
    EXPECT_EQ(radiusOf(clay()->Name()), 0);
    ASSERT_TRUE(RunUntil([&] { return clay() && radiusOf(clay()->Name()) > 0; }, 5)) << "the camera never widened";
    RunFrames(3);
    EXPECT_NEAR(radiusOf(clay()->Name()), std::abs(clay()->Position().x) / 5, 0.5f);
    // Mark stands at x 30 and has a DynamicTargetRadius too, which by the same fifth would give 6,
    // but its radius in the group stays 0.
    EXPECT_EQ(radiusOf("Mark"), 0) << "the level's own marks keep their place";

    camera->RemoveTarget(SkeetCameraAngle::Gameplay, {clay()});
    EXPECT_EQ(group->Members().size(), 1u);
}

}  // namespace
}  // namespace Brennik::Tolvik
