/*
 * Runs target spawners in simulated time and compares their counts of hits, points and remaining
 * targets with what was thrown and shot. A test hands YAML to Begin, which activates the first
 * spawner it finds and lists the new targets in added; Shoot then deals damage directly, with no
 * weapon involved. Traps throw some time after their activation, so their tests wait before they
 * read added.
 */
#include "props/spawners/targets/trap_spawners.h"
#include "props/target_fixture.h"

namespace Brennik::Tolvik {
namespace {

class TargetSpawnerTest : public TargetFixture {
protected:
    static Vec3 VelocityOf(Ref<SpawnTarget> target) { return target->GetComponent<RigidBody>()->Velocity(); }
};

TEST_F(TargetSpawnerTest, CountsHitsAndPointsUntilATargetLeavesPlayAndClearsUpAtTeardown) {
    const auto spawner = Begin("{extends: targets/spawners/single, with: {target: targets/piggy_bank}}");
    int outOfPlay = 0;
    spawner->OnItemOutOfPlay.Add(this, [&](Ref<SpawnTarget>) { ++outOfPlay; });
    const Ref<SpawnTarget> pig = spawner->FirstTarget();
    EXPECT_EQ(pig->Position(), Vec3(0, pig->HeightOffset(), 0));

    pig->TakeDamage(ShotAt(pig->Position(), HitType::Invalid));
    EXPECT_EQ(spawner->RemainingTargets(), 1);
    // The invalid hit wore the pig down too. It breaks at three hits, so of these five only two
    // count, and the last three find it out of play.
    Shoot(pig, 5);
    EXPECT_EQ(std::tuple(spawner->ValidHits(), spawner->InvalidHits(), spawner->Points()), std::tuple(2, 1, 300));
    EXPECT_EQ(spawner->RemainingTargets(), 0);
    EXPECT_EQ(outOfPlay, 1);

    spawner->Reset();
    EXPECT_EQ(std::tuple(spawner->ValidHits(), spawner->Points(), spawner->ItemCount()), std::tuple(0, 0, 1));
    spawner->Teardown();
    RunFrames();
    EXPECT_FALSE(pig);
    EXPECT_FALSE(spawner->Spawn());
}

TEST_F(TargetSpawnerTest, ATrapThrowsAtItsAngleInBursts) {
    const auto trap = Begin(R"(components: {SkeetSpawner:
        {spawnTargetTemplates: [targets/clay], numberOfSpawns: 4, numberOfSpawnsInEveryBurst: 2}})");
    std::vector<float> times;
    // Begin has already activated the trap, so this handler sees the first throw only because that
    // comes later; the four times expected below depend on it.
    trap->OnItemAdded.Add(this, [&](Ref<SpawnTarget>) { times.push_back(Time::Now()); });
    ASSERT_TRUE(RunUntil([&] { return !added.empty(); }));
    // 8.13 each way is a speed of about 11.5 at 45 degrees, as 11.5 x 0.707 = 8.13.
    EXPECT_LT(glm::distance(VelocityOf(added[0]), Vec3(8.13f, 8.13f, 0)), 0.01f);

    // A second activation must not add throws. With bursts of two, the first three come at about
    // 0, 0.5 and 2 s, counted from the first.
    trap->Activate();
    RunSeconds(6);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[1] - times[0], 0.5f, 0.04f);
    EXPECT_NEAR(times[2] - times[1], 1.5f, 0.04f);
}

TEST_F(TargetSpawnerTest, ATrapThatFacesThePlayerStillThrowsUpwards) {
    Begin(R"({rotation: [0, 0, 180], components: {SkeetSpawner:
        {spawnTargetTemplates: [targets/clay], spawnedTargetInheritSpawnerTransform: true}}})");
    ASSERT_TRUE(RunUntil([&] { return !added.empty(); }));
    // A plain half turn about z would give -8.13 on both axes and throw downwards; here just x
    // changes sign.
    EXPECT_LT(glm::distance(VelocityOf(added[0]), Vec3(-8.13f, 8.13f, 0)), 0.01f);
}

TEST_F(TargetSpawnerTest, RemainingTargetsReachZeroWithTheLastTargetAndNotBefore) {
    const std::string clay = "SkeetSpawner: {spawnTargetTemplates: [targets/clay], ";
    const std::string duck = "RubberDuckSpawner: {spawnTargetTemplate: targets/duck, ";
    const std::string random = "numberOfTargetSpawnsBool: true, numberOfSpawns: 3, ";
    // The number is how many targets must appear in all. With numberOfTargetSpawnsBool set, the
    // minimum and maximum win over numberOfSpawns, so 5 or 1 appear instead of 3. Two bursts of
    // balloons make 6, three in each.
    const std::pair<std::string, size_t> cases[] = {
        {clay + "numberOfSpawns: 3}", 3},
        {clay + random + "minimumSpawns: 5, maximumSpawns: 5}", 5},
        {clay + random + "minimumSpawns: 1, maximumSpawns: 1}", 1},
        {duck + "numberOfSpawns: 4, numberOfSpawnsInEveryBurst: 2}", 4},
        {duck + "numberOfSpawns: 4, impossibleToHit: true}", 1},
        {"BurstSpawner: {spawnTargetTemplate: targets/balloon, bursts: 2}", 6},
    };
    for (const auto& [component, count] : cases) {
        SCOPED_TRACE(component);
        const auto spawner = Begin("{position: [5, 0, 0], components: {" + component + "}}");
        EXPECT_TRUE(RunUntil([&] {
            for (const Ref<SpawnTarget>& target : added) {
                if (!target->InPlay()) continue;
                EXPECT_NEAR(target->Position().x, 5, 2);
                Shoot(target);
            }
            return spawner->RemainingTargets() == 0;
        }));
        // Had the remaining count touched zero between two throws, the loop would have stopped
        // early with too few targets; the four seconds that follow show that none come late.
        EXPECT_EQ(added.size(), count);
        RunSeconds(4);
        EXPECT_EQ(added.size(), count);
        End();
    }
}

TEST_F(TargetSpawnerTest, ASequelShowsOneTargetAfterTheOther) {
    const auto sequel = Begin(R"(
        extends: targets/spawners/sequel
        components: {SequelTargetSpawner: {objectsToBeHidden: [Cover]}}
        children: {A: {extends: targets/bottle}, B: {extends: targets/bottle}, C: {extends: targets/bell}, Cover: {}})");
    for (size_t shown = 1; shown <= 3; ++shown) {
        ASSERT_EQ(added.size(), shown);
        EXPECT_EQ(level->GetAllInChildren<SpawnTarget>().size(), shown);
        EXPECT_EQ(level->Find("Cover")->IsActive(), shown == 1);
        EXPECT_EQ(sequel->RemainingTargets(), 4 - shown);
        const Ref<SpawnTarget> current = added.back();
        // The first shot breaks the target and the second must count for nothing, which leaves 3
        // valid hits for three targets.
        Shoot(current, 2);
        current->FinishOff({});
    }
    EXPECT_EQ(sequel->RemainingTargets(), 0);
    EXPECT_EQ(sequel->ValidHits(), 3);
}

TEST_F(TargetSpawnerTest, AHidingTargetCannotBeHitAndGetsAwayInTheEnd) {
    const auto spawner = Begin("{extends: targets/spawners/hide_and_seek, with: {shown: 1, hidden: 1, cycles: 2}}");
    const Vec3 first = added[0]->Position();
    // Shown until 1 s, hidden until 2 and shown again until 3: the looks at 1.5, 2.5 and 3.5 s
    // fall between the changes. The escape counts as one invalid hit.
    RunSeconds(1.5f);
    EXPECT_FALSE(level->GetInChildren<Collider>());
    RunSeconds(1);
    EXPECT_TRUE(level->GetInChildren<Collider>()->IsEnabled());
    EXPECT_NE(added[0]->Position(), first);
    RunSeconds(1);
    EXPECT_EQ(std::pair(spawner->InvalidHits(), spawner->RemainingTargets()), std::pair(1, 0));
}

TEST_F(TargetSpawnerTest, AMysteryButtonStartsItsTrap) {
    Begin(R"(children:
        Button: {extends: targets/spawners/mystery_button, with: {trap: Coins, button: [3, 2, 0], trapAt: [7, 0, 0]}}
        Coins: {extends: targets/spawners/coin_fountain})");
    const Ref<SkeetSpawner> trap = level->GetInChildren<SkeetSpawner>();
    RunSeconds(1);
    EXPECT_EQ(added[0]->Position(), Vec3(3, 2, 0));
    // Begin started the button's spawner and not the trap, which must stay idle until the button
    // is shot.
    EXPECT_FALSE(trap->IsActive());
    Shoot(added[0]);
    ASSERT_TRUE(RunUntil([&] { return trap->ItemCount() == 1; }));
    EXPECT_NEAR(trap->FirstTarget()->Position().x, 7, 0.1f);
}

TEST_F(TargetSpawnerTest, GroupsWithinGroupsCountEachSpawnerOnce) {
    const auto group = Begin(R"(
        components: {SpawnGroup: {}}
        children:
          Single: {extends: targets/spawners/single}
          Inner:
            components: {SpawnGroup: {}}
            children:
              Row: {extends: targets/spawners/placed, children: {A: {extends: targets/bell}, B: {extends: targets/bell}}})");
    group->Deactivate();
    group->Activate();  // the single one puts up another, and the row none
    ASSERT_EQ(added.size(), 4u);
    Shoot(added[1]);
    // Row can be reached from the outer group and through Inner, and counting it both ways would
    // upset these sums: four targets less the one shot leave 3.
    EXPECT_EQ(std::tuple(group->ValidHits(), group->Points(), group->RemainingTargets()), std::tuple(1, 100, 3));
}

}  // namespace
}  // namespace Brennik::Tolvik
