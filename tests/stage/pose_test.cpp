/*
 * Checks how arms are aimed, with gunners spawned from a small scene text whose constraint turns
 * their Arm towards a target. One test lets a controller aim two of them at each other; the other
 * lets a selector choose among marks by where the arm points, and reads the position it settles
 * on. Spawned gunners face along Right, which the expected angles and positions count from.
 */
#include "stage/pose/pose_controller.h"
#include "stage/pose/pose_target_selector.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

struct Gunner : Tracked, IPoseCharacter, IPoseTargetSelectorSource, IPoseTargetSelectorProjector {
    explicit Gunner(Ref<Object> root) : root(root) {}

    Ref<IPoseConstraintGroup> PoseConstraints() override { return root->GetComponent<IPoseConstraintGroup>(); }
    Ref<IPoseControllable> PoseAimTarget() override { return root->GetComponent<IPoseControllable>(); }
    void SetTarget(Ref<IPoseControllable> target) override {
        // The constraint is looked up by its source, so this must be the same Arm that the scene
        // text names.
        PoseConstraints()->SetConstraintTarget(PoseTargetSource()->GetComponent<IPoseControllable>(), target);
    }
    Ref<Object> PoseTargetSource() const override { return root->Find("Arm"); }
    Ref<Object> PoseTargetProjector() const override { return viewer; }

    Ref<Object> root;
    Ref<Object> viewer = Object::Create("Viewer");
};

class PoseTest : public WorldTest {
protected:
    static Ref<Object> SpawnGunner(Vec3 position) {
        const Ref<Object> root = Spawn(R"(
rotation: [0, 90, 0]
components:
  PoseTarget: {}
  PoseConstraintGroup: {constraints: [{source: Arm, interpolation: ByDistanceToTarget, weight: 0.1}]}
children: {Arm: {components: {PoseControllable: {}}}})");
        root->SetPosition(position);
        return root;
    }
    static Ref<PoseTarget> SpawnMark(Vec3 position) { return SpawnGunner(position)->GetComponent<PoseTarget>(); }

    Gunner gunner{SpawnGunner({0, 0, 0})};
};

TEST_F(PoseTest, DuellistsTurnToEachOtherAboutTheVerticalAndOutliveEachOther) {
    Gunner rival(SpawnGunner({0, 3, 5}));
    const Ref<PoseController> controller = PoseControllerBuilder().AddCharacter(&gunner).AddCharacter(&rival).Build();
    controller->Step();
    // The arm starts along Right, 90 degrees from the rival's side, so one step brings it half
    // way.
    EXPECT_NEAR(Angle(gunner.PoseTargetSource()->Forward(), Axis::Forward), 45, 0.1);

    controller->SetIsAiming(true);
    RunFrames(30);
    // The gunner is 3 lower and 5 away, so an arm that also tilted would be about 31 degrees off
    // here.
    EXPECT_NEAR(Angle(rival.PoseTargetSource()->Forward(), Axis::Back), 0, 0.1);
    Destroy(rival.root);
    RunFrames(3);
    controller->ResetAllPoseRotations();
    EXPECT_NEAR(Angle(gunner.PoseTargetSource()->Forward(), Axis::Right), 0, 0.1);
}

TEST_F(PoseTest, TheSelectorTakesWhatTheBarrelPointsAtOnScreenAndStaysPutWhenThatGoes) {
    // Seen by the viewer, which looks along z, the mark at (9, 0, 6) lies right on the arm's line,
    // the one above is 45 degrees off it, and the last is opposite.
    const Ref<PoseTarget> above = SpawnMark({2, 2, 0}), inLine = SpawnMark({9, 0, 6}), behind = SpawnMark({-3, 0, 0});
    PoseTargetSelector selector(&gunner, &gunner);
    for (const Ref<PoseTarget>& mark : {above, inLine, behind}) selector.AddTarget(mark);
    selector.CalculateTarget();
    EXPECT_EQ(selector.Position(), Vec3(9, 0, 6));

    selector.RemoveTarget(inLine);
    inLine->Owner()->SetPosition({0, -50, 0});
    // The selector keeps the position it had: neither the removal nor the mark's later move
    // changes it until the next calculation.
    EXPECT_EQ(selector.Position(), Vec3(9, 0, 6));

    selector.CalculateTarget();
    Destroy(above->Owner());
    RunFrames();
    EXPECT_EQ(selector.Position(), Vec3(2, 2, 0));
    selector.CalculateTarget();
    EXPECT_EQ(selector.Position(), Vec3(-3, 0, 0));
    selector.ClearTargets();
    // With no targets left it falls back to a point 4 ahead of the arm.
    EXPECT_EQ(selector.Position(), Vec3(4, 0, 0));
}

}  // namespace
}  // namespace Brennik::Tolvik
