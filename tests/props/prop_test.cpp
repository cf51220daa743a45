/*
 * Checks how props pass hits, ticks and restores on to their actions and bodies. Each test spawns
 * an object from YAML, drives it through the prop's calls and simulated time, and reads the
 * outcome off recording actions or the object itself. The recorders keep running sums, so the
 * order of hits, switches and restores decides the numbers expected.
 */
#include "engine/physics/rigid_body.h"
#include "props/markers.h"
#include "props/physics_prop.h"
#include "props/static_prop.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

using PropTest = WorldTest;

/// Adds up the damage that it sees, and spoils its own copy.
struct Tally : HitAction {
    void Initialize() override {
        resetValues.AddAction([this] { total = 0; });
    }
    // Zeroing the damage shows whether actions share one record: if they did, the first tally
    // would take the 5 and the one on Bell would read 0.
    void Execute(DamageData data) override { total += std::exchange(data.Damage, 0); }

    float total = 0;
};

struct Clock : TickAction {
    void Tick() override { ++ticks; }

    int ticks = 0;
};

TEST_F(PropTest, AStaticPropRunsItsActionsFromItsStartAndIsRestoredAsItWasCreated) {
    const Ref<Object> sign = Spawn(R"(
        position: [1, 2, 3]
        components: {StaticProp: {visibilityState: false}, Line: {}, Collider: {}}
        children: {Bell: {components: {Collider: {trigger: true}}}})");
    const Ref<StaticProp> prop = sign->GetComponent<StaticProp>();
    const std::array tallies{sign->AddComponent<Tally>(), sign->AddComponent<Tally>(),
                             sign->Find("Bell")->AddComponent<Tally>()};
    const Ref<Clock> clock = sign->AddComponent<Clock>();
    const auto totals = [&] { return Vec3(tallies[0]->total, tallies[1]->total, tallies[2]->total); };
    const DamageData hit(0, 5, 0, 0, 0, {}, {});
    EXPECT_EQ(std::pair(prop->Colliders().size(), prop->Triggers().size()), std::pair(1ul, 1ul));

    // This hit comes before Activate and must leave no trace: counted, it would make the totals
    // 10, 5 and 10.
    prop->TakeDamage(hit);
    clock->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(clock->ticks, 2) << "only the action's own switch stops its ticks";

    tallies[1]->SetActionEnabled(false);
    prop->Activate();
    prop->TakeDamage(hit);
    EXPECT_EQ(totals(), Vec3(5, 0, 5));
    EXPECT_TRUE(sign->GetComponent<Renderer>()->IsEnabled());

    sign->SetPosition({});
    // The restore passes over a disabled tally, so this one keeps its 5 while the first goes back
    // to 0.
    tallies[2]->SetEnabled(false);
    prop->RestoreInitialState();
    EXPECT_EQ(totals(), Vec3(0, 0, 5));
    EXPECT_EQ(sign->Position(), Vec3(1, 2, 3));
    EXPECT_FALSE(sign->GetComponent<Renderer>()->IsEnabled());
}

TEST_F(PropTest, ARestoredPhysicsPropHangsAsleepWhereItBegan) {
    const Ref<Object> crate =
        Spawn("{position: [0, 5, 0], components: {PhysicsProp: {}, RigidBody: {}, Collider: {}}}");
    RunSeconds(0.5f);
    crate->GetComponent<PhysicsProp>()->RestoreInitialState();
    // A body put back but left awake would fall again in this half-second and miss the exact
    // position.
    RunSeconds(0.5f);
    EXPECT_EQ(crate->Position(), Vec3(0, 5, 0));
    EXPECT_TRUE(crate->GetComponent<RigidBody>()->IsAsleep());
}

TEST_F(PropTest, ASurvivingPieceFallsAway) {
    const Ref<Object> hat =
        Spawn("children: {Hat: {components: {Collider: {}, DontDestroyOnDestroy: {}}}}")->Find("Hat");
    EXPECT_FALSE(hat->GetComponent<Collider>()->IsEnabled());
    hat->GetComponent<DontDestroyOnDestroy>()->Survive(false);
    // At 9.81 a free fall of one second covers about 4.9, so the bound of -4 leaves some room.
    RunSeconds(1);
    EXPECT_LT(hat->Position().y, -4);
}

}  // namespace
}  // namespace Brennik::Tolvik
