/*
 * Runs a duel camera rig for frames or seconds at a time and measures what its camera shows and
 * how far it moves. Each test gets a fresh rig from the fixture, gives it targets and an active
 * angle, and lets time pass before it looks, as the rig follows over frames. World points are
 * turned into viewport coordinates, where 0 to 1 on both axes is the visible screen. The last test
 * leaves the rig alone and drives the controller that fills a target group.
 */
#include "engine/render/camera.h"
#include "engine/device/window.h"
#include "stage/camera/camera_arena_setup.h"
#include "stage/camera/duel_camera.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

class DuelCameraTest : public WorldTest {
protected:
    static Ref<Object> At(Vec3 position) {
        const Ref<Object> point = Object::Create("Point");
        point->SetPosition(position);
        return point;
    }
    Vec2 OnScreen(Vec3 point) const { return rig->GetCamera()->WorldToViewport(point); }
    bool Sees(Vec3 point, Rect area = {{0, 0}, {1, 1}}) const { return area.Contains(OnScreen(point)); }

    Ref<DuelCamera> rig = Instantiate<DuelCamera>(Template::Load("cameras/duel"));
};

TEST_F(DuelCameraTest, GameplayKeepsBothDuellistsInViewOnAnyScreenEvenWhileItLags) {
    const Ref<Object> left = At({-3, 0, 0}), right = At({3, 0, 0});
    rig->AddTarget(DuelCameraAngle::Gameplay, {left, right});
    rig->SetActiveCamera(DuelCameraAngle::Gameplay);
    // At a height of 720 these widths give aspect ratios from about 0.56, upright, to 2.33, very
    // wide.
    for (const int width : {400, 960, 1280, 1680}) {
        Screen::Resize(width, 720);
        // From the left one at x = -3, the places are 6 away, 25 along the floor, nearly straight
        // above, and on the very same spot. The rig isn't reset between them, so each jump starts
        // from the framing of the one before.
        for (const Vec3& place : {Vec3(3, 0, 0), Vec3(22, 0, 2), Vec3(-2.5f, 6, -3), Vec3(-3, 0, 0)}) {
            right->SetPosition(place);
            const auto seesBoth = [&](Rect area) {
                return Sees(left->Position(), area) && Sees(place, area) && Sees(place + Vec3(0, 1.9f, 0), area);
            };
            RunFrames();
            // Just after the jump the whole screen will do; after three seconds both must have
            // settled into the narrower box.
            EXPECT_TRUE(seesBoth({{0, 0}, {1, 1}})) << width << " " << place.x;
            RunSeconds(3);
            EXPECT_TRUE(seesBoth({{0.1f, 0.12f}, {0.9f, 0.8f}})) << width << " " << place.x;
        }
    }
}

TEST_F(DuelCameraTest, BlendsWithoutAJumpAndHoldsStillWhenItsTargetsDie) {
    CameraArenaSetupStub arena;
    rig->AddTarget(DuelCameraAngle::Establishing, arena.EstablishingShotPoi());
    for (const Ref<CameraTarget>& target : arena.GameplayPoi())
        rig->AddTarget(DuelCameraAngle::Gameplay, {target->Owner()});
    rig->SetActiveCamera(DuelCameraAngle::Establishing);
    RunFrames();
    EXPECT_NEAR(OnScreen({10, 1.45f, 0}).x, 1, 1e-3);

    EXPECT_EQ(rig->GetTransitionTime(DuelCameraAngle::Establishing, DuelCameraAngle::Gameplay), 1);
    EXPECT_EQ(rig->GetTransitionTime(DuelCameraAngle::Gameplay, DuelCameraAngle::Establishing), 0);
    // The way back has a transition time of 0, yet it's held to the same bound of 0.6 a frame as
    // the blends.
    for (const auto angle : {DuelCameraAngle::Gameplay, DuelCameraAngle::Establishing, DuelCameraAngle::Gameplay}) {
        rig->SetActiveCamera(angle);
        for (int frame = 0; frame < 40; ++frame) {
            const Vec3 before = rig->Position();
            RunFrames();
            ASSERT_LT(glm::distance(before, rig->Position()), 0.6f);
        }
    }
    RunSeconds(1);
    EXPECT_FALSE(Sees({10, 1.45f, 0}));

    const Vec3 last = rig->Position();
    arena.Cleanup();
    RunSeconds(1);
    EXPECT_NEAR(glm::distance(rig->Position(), last), 0, 1e-3);
    EXPECT_TRUE(rig->GetTargetGroup(DuelCameraAngle::Gameplay)->Members().empty());
}

TEST_F(DuelCameraTest, TheWinnerGetsRoomOnTheSideThatItFaces) {
    const Ref<Object> winner = At({5, 2, 1});
    rig->SetActiveCamera(DuelCameraAngle::Winner);
    // Facing right, the winner stands a third from the left edge, which leaves two thirds of the
    // width ahead of it; facing left mirrors that.
    for (const auto& [facing, screenX] : {std::pair(Axis::Right, 1.0f / 3), std::pair(Axis::Left, 2.0f / 3)}) {
        winner->SetRotation(LookRotation(facing));
        rig->SetWinnerCameraValues(winner);
        RunSeconds(4);
        const Composer& composer = *rig->GetComposer(DuelCameraAngle::Winner);
        EXPECT_NEAR(glm::distance(OnScreen(winner->Position() + composer.offset), Vec2(screenX, composer.screen.y)), 0,
                    2e-3);
        // The camera also moves 2 towards the side faced: to x = 7 for right and x = 3 for left.
        EXPECT_NEAR(rig->Position().x, 5 + 2 * facing.x, 1e-2);
        EXPECT_NEAR(rig->PoseTargetProjector()->Right().y, 0, 1e-3);
    }
    EXPECT_GT(rig->GetDuration(DuelCameraDataType::CelebrationDefault), 1);
}

TEST_F(DuelCameraTest, AShakeDiesAwayAndADestroyedRigActsAsTheStub) {
    RunFrames();
    const Vec3 rest = rig->Position();
    CameraShakeLocator::Service()->Shake(CameraShakeType::Heavy);
    RunFrames(2);
    EXPECT_GT(glm::distance(rig->Position(), rest), 0.1f);
    RunSeconds(1);
    // Compared exactly, so a shake may not leave even a small offset behind.
    EXPECT_EQ(rig->Position(), rest);

    Destroy(rig->Owner());
    RunFrames();
    EXPECT_NO_THROW(CameraShakeLocator::Service()->Shake(CameraShakeType::Heavy));
}

TEST_F(DuelCameraTest, TargetsMadeInCodeFollowInsideTheBoxAndAreUsedAgain) {
    const Ref<Object> holder =
        Spawn("components: {TargetGroup: {}, CameraTargetController: {targetGroup: ., poiParent: .}}");
    const auto controller = holder->GetComponent<CameraTargetController>();
    // The box spans -8 to 8 in x, 0 to 6 in y and -3 to 3 in z, so (30, -4, 1) is held at (8, 0,
    // 1).
    controller->SetBounds(Bounds::FromSize({0, 3, 0}, {16, 6, 6}));
    const Ref<Object> flung = At({30, -4, 1});
    controller->Add(flung);
    controller->Add(flung);
    RunFrames();
    EXPECT_EQ(holder->Child(0)->Position(), Vec3(8, 0, 1));

    Destroy(flung);
    RunFrames();
    controller->Add(At({1, 1, 1}));
    // One child after three calls shows both that adding the same object twice made one point, and
    // that the point of the destroyed one was taken again.
    EXPECT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(holder->GetComponent<TargetGroup>()->Members().size(), 1u);
}

}  // namespace
}  // namespace Brennik::Tolvik
