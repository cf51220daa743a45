/*
 * Checks how a soft character body meets shots, rays, throws and other bodies, in a running
 * physics world. The tests put a character in with Enter, disturb it, let simulated time pass and
 * then read where its particles lie or what was reported. Listener gathers the collision
 * callbacks, so a test can count entries and exits after the shot has gone.
 */
#include "characters/character_fixture.h"
#include "characters/jelly/jelly_collision.h"
#include "characters/jelly/jelly_particle_finder.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace Brennik::Tolvik {
namespace {

using JellyTest = CharacterFixture;

struct Listener : Tracked, IJellyCollision {
    void OnJellyTriggerEnter(const JellyCollisionData& data) override { entered.push_back(data); }
    void OnJellyTriggerExit(const JellyCollisionData&) override { ++exits; }

    std::vector<JellyCollisionData> entered;
    int exits = 0;
};

TEST_F(JellyTest, AShotEntersOnceAtTheAreaThatItMeetsFirstAndThenLeaves) {
    Enter();
    RunSeconds(1);
    // Each shot starts at z = 3 and flies at 60 towards the body, so it covers 18 units in the 0.3
    // seconds below, enough to enter and come out behind.
    for (const auto& [from, area] : {std::pair{Vec3(0, 1.6f, 3), HitArea::Head},
                                     {Vec3(0, 1, 3), HitArea::Chest},
                                     {Vec3(0.18f, 0.3f, 3), HitArea::Leg}}) {
        const Ref<Object> shot = Spawn(R"(
            layer: Projectile
            components: {RigidBody: {gravity: false}, Collider: {shape: Sphere, radius: 0.02, trigger: true}})");
        shot->SetPosition(from);
        shot->GetComponent<RigidBody>()->SetVelocity({0, 0, -60});
        // A fresh listener for each shot keeps the counts at one entry and one exit.
        Listener listener;
        JellyCollisionRegistry::Register(&listener, {}, {shot->GetComponent<Collider>()});
        RunSeconds(0.3f);

        ASSERT_EQ(listener.entered.size(), 1u);
        EXPECT_EQ(listener.entered[0].particle->HitArea, area);
        EXPECT_EQ(listener.entered[0].character, character);
        // A positive z puts the contact on the side the shot came from.
        EXPECT_GT(listener.entered[0].contact.point.z, 0);
        EXPECT_EQ(listener.exits, 1);
    }
}

TEST_F(JellyTest, RaysFindTheBodyWhereverItLies) {
    Enter();
    Hurt(100);
    Knock(Axis::Back, 3000, 0.4f);
    character->Ready(false);
    RunSeconds(3);
    const LayerMask damageable = LayerMask::Of({"Damageable"});
    // This height is level with a standing head, so a hit here would mean that the body had not
    // gone down.
    EXPECT_FALSE(Physics::Raycast({{0, 1.7f, 5}, Axis::Back}, 20, damageable));
    const Ray down{At(ParticleCategory::Head) + Axis::Up * 3.0f, Axis::Down};
    EXPECT_TRUE(Physics::Raycast(down, 5, damageable));
    EXPECT_TRUE(JellyParticleFinder::Raycast(controller->Actor(), down, 5, JellyParticleFinder::RAYCAST_RADIUS_SCALE));
}

TEST_F(JellyTest, ABallisticThrowComesDownAtItsTarget) {
    Enter();
    character->SetState(Character::CharacterState::Prepare);
    character->Fall();
    controller->PinStatus(ParticleCategoryGroups::All, false);
    JellyForce::Explosion(controller->Actor(), At(ParticleCategory::Head), 0, 1000, {});  // no radius, no push
    JellyForce::Ballistic(controller->Actor(), {}, {6, 0, 0}, 50);
    // Gives the body time to leave the ground, so that the landing test below is not met by its
    // starting pose.
    RunSeconds(0.3f);
    ASSERT_TRUE(RunUntil([&] { return Solver().GetBounds().Min().y < 0.01f; }, 2));
    EXPECT_NEAR(Solver().GetBounds().center.x, 6, 0.4f);
}

TEST_F(JellyTest, TwoBodiesInOnePlacePushEachOtherApart) {
    Enter();
    // The second Enter makes `character` the newcomer, so the first one needs its own reference.
    const Ref<Character> first = character;
    Enter(Sponkler::Knight, {0.3f, 0, 0});
    first->Fall();
    character->Fall();
    RunSeconds(4);
    EXPECT_GT(glm::distance(first->GetInfo().CenterOfMass->Position(), character->GetInfo().CenterOfMass->Position()),
              0.6f);
}

}  // namespace
}  // namespace Brennik::Tolvik
