/*
 * Builds small scenes of colliders and bodies, lets the world run and checks where things come to
 * rest, what they report and what rays hit. Fixed makes a collider that stays put, and Free adds a
 * RigidBody to one. Frames last 1/60 s while the simulation steps by 0.02 s, so a frame and a step
 * don't coincide. A collider without a size is one unit across, which puts a body resting on the
 * floor at y = 0.5.
 */
#include "engine/physics/physics.h"

#include <fmt/core.h>

#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

/// Writes down what its object meets.
struct Witness : Component, IPhysicsListener {
    void OnContactBegin(const Collision& collision) override {
        heard += "touch " + collision.collider->Name() + ";";
        lastContact = collision;
    }
    void OnOverlapBegin(Ref<Collider> other) override { heard += "in " + other->Name() + ";"; }
    void OnOverlapEnd(Ref<Collider> other) override { heard += "out " + other->Name() + ";"; }

    // Events are appended in the order they arrive, so one string comparison checks their number,
    // kind and order.
    std::string heard;
    Collision lastContact;
};

class PhysicsTest : public WorldTest {
protected:
    static Ref<Object> Fixed(std::string name, Vec3 position, std::string_view collider) {
        // After formatting this reads "components: {Collider: {...}}", so collider is a list of
        // fields without braces, and may be empty.
        const Ref<Object> object = Spawn(fmt::format("components: {{Collider: {{{}}}}}", collider));
        object->SetName(std::move(name));
        object->SetPosition(position);
        return object;
    }
    // One unit thick and centred at -0.5, so its top is at y = 0.
    static Ref<Object> Floor() { return Fixed("Floor", {0, -0.5f, 0}, "size: [40, 1, 40]"); }
    static Ref<RigidBody> Free(Vec3 position, std::string_view collider = "") {
        return Fixed("Body", position, collider)->AddComponent<RigidBody>();
    }
};

TEST_F(PhysicsTest, EveryShapeLandsIsHeardOnceAndSleeps) {
    const Ref<Object> floor = Floor();
    for (const ColliderShape shape : ValuesOf<ColliderShape>()) {
        SCOPED_TRACE(NameOf(shape));
        const Ref<RigidBody> body = Free({0, 2, 0}, fmt::format("shape: {}", shape));
        const Ref<Witness> witness = body->Owner()->AddComponent<Witness>();
        EXPECT_TRUE(RunUntil([&] { return body->IsAsleep(); }));
        EXPECT_NEAR(body->Owner()->Position().y, 0.5f, 0.03f);
        EXPECT_EQ(witness->heard, "touch Floor;");
        EXPECT_GT(witness->lastContact.normal.y, 0.99f);
        // Positive although the body falls: the velocity is the floor's as seen from the body.
        EXPECT_GT(witness->lastContact.relativeVelocity.y, 4);

        // A sleeping body must wake when its support goes. Half a second of falling is enough to
        // carry it from 0.5 to below 0.
        floor->SetActive(false);
        RunSeconds(0.5f);
        EXPECT_LT(body->Position().y, 0) << "it sleeps on in mid-air";
        floor->SetActive(true);
        // Clears the floor for the next shape, which starts at the same place.
        body->Owner()->SetActive(false);
    }
}

TEST_F(PhysicsTest, RaysFindEveryShapeAndSkipWhatTheyStartIn) {
    float x = 0;
    for (const ColliderShape shape : ValuesOf<ColliderShape>()) {
        Fixed(NameOf(shape), {x += 3, 0, 0}, fmt::format("shape: {}", shape))->SetLocalScale(Vec3(2));
    }
    std::array<RayHit, 2> buffer;
    // The ray starts inside the shape at x = 12 and skips it, then meets those at 9 and 6. The
    // buffer holds two hits, so the shape at 3 is left out and the nearest come first.
    const auto hits = Physics::RaycastAll({{12, 0, 0}, Axis::Left}, 50, buffer);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->Name(), "Capsule");
    EXPECT_EQ(hits[1].collider->Name(), "Sphere");
    for (x = 3; x <= 12; x += 3) {
        const auto hit = Physics::Raycast({{x, 0, -5}, Axis::Forward}, 50);
        ASSERT_TRUE(hit);
        // Scaled by 2, each shape reaches one unit from its centre: from z = -5 to its face at -1
        // is 4. For the same reason a ray at y = 1.01 passes just above.
        EXPECT_NEAR(hit->distance, 4, 0.001f);
        EXPECT_NEAR(hit->normal.z, -1, 0.001f);
        EXPECT_FALSE(Physics::Raycast({{x, 1.01f, -5}, Axis::Forward}, 50));
    }
    EXPECT_FALSE(Physics::Raycast({{3, 0, -5}, Axis::Forward}, 50, LayerMask::Of({"Props"})));
}

TEST_F(PhysicsTest, AFastBallBouncesOffAThinWall) {
    Fixed("Wall", {5.3f, 0, 0}, "size: [0.02, 9, 9]");
    const Ref<RigidBody> ball = Free({}, "shape: Sphere, radius: 0.05, bounce: 0.5");
    // At 60 units a second the ball covers 1.2 units per step, far more than the wall's 0.02, so
    // checking only the places where steps end could miss the wall.
    ball->SetVelocity({60, 0, 0});
    RunSeconds(0.3f);
    EXPECT_NEAR(ball->Velocity().x, -30, 1);
}

TEST_F(PhysicsTest, AFastTriggerReportsThinWallsInTheOrderItMeetsThem) {
    // Far is created first, so the expected order can't come from the order of creation. Both
    // walls fit within the 1.2 units of one step, which is why both "in" events precede the first
    // "out".
    Fixed("Far", {5.7f, 0, 0}, "size: [0.02, 9, 9]");
    Fixed("Near", {5.3f, 0, 0}, "size: [0.02, 9, 9]");
    const Ref<RigidBody> shot = Free({}, "shape: Sphere, radius: 0.03, trigger: true");
    const Ref<Witness> witness = shot->Owner()->AddComponent<Witness>();
    shot->SetVelocity({60, 0, 0});
    RunSeconds(0.3f);
    EXPECT_EQ(witness->heard, "in Near;in Far;out Near;out Far;");
}

TEST_F(PhysicsTest, LayersThatDoNotMeetFallThroughEachOther) {
    Floor();
    const Ref<RigidBody> body = Free({0, 1, 0});
    RunSeconds(1);
    // The layer changes while the body rests on the floor, so the contact that already exists must
    // end too.
    body->Owner()->SetLayer(Layer::Named("Weapon"));
    RunSeconds(1);
    EXPECT_LT(body->Position().y, -2);
}

TEST_F(PhysicsTest, ChildCollidersCompoundUntilTheyGetABodyOfTheirOwn) {
    Floor();
    const Ref<Object> table = Spawn(R"(
        position: [0, 3, 0]
        components: {RigidBody: {}, Collider: {size: [1, 0.2, 1]}}
        children:
          Leg: {position: [0, -1, 0], components: {Collider: {}}})");
    RunSeconds(2);
    // The leg's cube reaches 1.5 below the table's centre and carries it, as both colliders belong
    // to one body.
    EXPECT_NEAR(table->Position().y, 1.5f, 0.03f);

    // With its own body the leg stands alone at 0.5, and the slab, 0.1 from centre to underside,
    // drops onto its top at 1.
    table->Find("Leg")->AddComponent<RigidBody>();
    RunSeconds(2);
    EXPECT_NEAR(table->Position().y, 1.1f, 0.04f);
    EXPECT_NEAR(table->Find("Leg")->Position().y, 0.5f, 0.04f);
}

TEST_F(PhysicsTest, TransformWritesTeleportCarryAndResize) {
    const Ref<Object> lift = Fixed("Lift", {9, -0.5f, 0}, "size: [4, 1, 4]");
    const Ref<RigidBody> crate = Free({});
    RunFrames(3);
    // The crate has been falling for three frames with nothing beneath it; this write moves it to
    // just above the lift.
    crate->Owner()->SetPosition({9, 0.6f, 0});
    ASSERT_TRUE(RunUntil([&] { return crate->IsAsleep(); }));

    for (int frame = 0; frame < 120; ++frame) {
        // Over 120 frames the lift moves 2 along and 1 up. The crate was asleep, so it must wake
        // and be carried from 9 to 11.
        lift->SetPosition(lift->Position() + Vec3(1, 0.5f, 0) * Time::FrameStep);
        RunFrames();
    }
    EXPECT_NEAR(crate->Position().x, 11, 0.2f);
    EXPECT_NEAR(crate->Position().y, 1.5f, 0.05f);

    crate->Owner()->SetLocalScale(Vec3(0.5f));
    RunSeconds(1);
    EXPECT_NEAR(crate->Position().y, 1.25f, 0.03f);
}

TEST_F(PhysicsTest, PushesActAsNamedAndFlightIsDrawnSmoothly) {
    // For 10 units on a mass of 2: a force acts for one step of 0.02 s, 10 / 2 * 0.02 = 0.1; an
    // acceleration ignores the mass, 0.2; an impulse gives 10 / 2 = 5; a velocity change gives 10.
    const std::pair<Push, float> cases[] = {
        {Push::Force, 0.1f}, {Push::Acceleration, 0.2f}, {Push::Impulse, 5}, {Push::VelocityChange, 10}};
    float z = 0;
    for (const auto [push, speed] : cases) {
        const Ref<RigidBody> body = Free({0, 0, z += 2});
        body->SetMass(2);
        body->SetGravity(false);
        body->AddForce({10, 0, 0}, push);
        body->AddTorque({0, 1e6f, 0}, push);
        RunFrames(5);
        EXPECT_NEAR(body->Velocity().x, speed, 1e-4f) << NameOf(push);
        // The four pushes differ widely in strength yet end at the same spin, which is therefore
        // an upper limit.
        EXPECT_NEAR(body->AngularVelocity().y, 14, 0.5f);
        for (int frame = 0; frame < 7; ++frame) {
            const float before = body->Owner()->Position().x;
            RunFrames();
            // Some frames contain no simulation step, so even movement per frame shows that the
            // drawn position is interpolated between steps.
            EXPECT_NEAR(body->Owner()->Position().x - before, speed * Time::FrameStep, 1e-4f);
        }
    }
}

TEST_F(PhysicsTest, ATumblingPileEndsTheSameEveryTime) {
    const auto run = [] {
        // Both runs must start from the same empty world, since the poses are compared for exact
        // equality.
        World::Reset();
        Floor();
        std::vector<Ref<RigidBody>> pile;
        for (int i = 0; i < 12; ++i) {
            pile.push_back(Free({0.2f * float(i), 1 + 1.1f * float(i), 0.1f}, fmt::format("shape: {}", i % 4)));
        }
        RunSeconds(3);
        std::vector<Pose> poses;
        for (const Ref<RigidBody>& body : pile) poses.push_back(body->GetPose());
        return poses;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace Brennik
