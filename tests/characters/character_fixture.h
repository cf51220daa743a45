/*
 * Gives a test one real duellist on a flat floor, with helpers to push it, hurt it and measure how
 * it stands. Enter has to come first, since the other helpers go through the character and the
 * controller that it sets. Tests steer through the shared input and read the body from the
 * solver's particles and the magnets' positions.
 */
#pragma once

#include "characters/character_builder.h"
#include "characters/character_library.h"
#include "characters/jelly/jelly_force.h"
#include "characters/jelly/softbody_controller.h"
#include "engine/softbody/soft_body.h"
#include "platform/input/character_input.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

/// A world with a floor 20 wide, and a real duellist on it once `Enter` has been called.
class CharacterFixture : public WorldTest {
protected:
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a height can be read
    // straight from y. Its edges are 10 from the middle.
    CharacterFixture() { Spawn("{layer: Ground, components: {Collider: {size: [20, 1, 20], center: [0, -0.5, 0]}}}"); }

    /// Builds the character, facing +z, and takes it into a fight as a game mode does.
    void Enter(Sponkler sponkler = Sponkler::Default, Vec3 position = {}) {
        const Template original = LoadAsset<CharacterLibraryAsset>("characters/library")->Get(sponkler);
        character = CharacterBuilder(Instantiate<Character>(original, position, Quat()))
                        .Weapon(LoadAsset<WeaponItem>("weapons/items/revolver"))
                        .Effects(Template::Load("characters/effects/jump"))
                        .Input(input)
                        .Build();
        controller = character->GetSoftbodyController();
        ASSERT_TRUE(RunUntil([&] { return character->GetInfo().IsInitialized(); }));
        Restart();
    }

    // Each routine runs to its end before the next step, so the soft body is fully off before it
    // is switched on again. This also revives a dead character.
    void Restart() {
        Finish(character->DisableSoftbody());
        Finish(character->EnableSoftbody());
        character->Ready(true);
    }

    void Finish(Routine routine) {
        const RoutineHandle handle = Start(std::move(routine));
        EXPECT_TRUE(RunUntil([&] { return !handle.IsRunning(); }));
    }

    /// A shot's push on the chest.
    void Knock(Vec3 direction, float force, float radius) {
        character->Fall();
        // The blast sits 0.15 above the centre of mass and 0.2 towards the side the push comes
        // from, so a push backwards starts in front of the chest.
        const Vec3 point = character->GetInfo().CenterOfMass->Position() + Axis::Up * 0.15f - direction * 0.2f;
        JellyForce::Explosion(controller->Actor(), point, radius, force, direction);
    }

    void Hurt(float damage, HitArea area = HitArea::Chest) {
        DamageData hit;
        hit.Damage = damage;
        hit.HitArea = area;
        hit.IsPrimary = true;
        hit.Direction = Axis::Back;
        character->GetComponent<Body>()->TakeDamage(hit);
    }

    ParticleSolver& Solver() { return controller->Actor()->Solver(); }
    Vec3 At(ParticleCategory magnet) { return controller->GetMagnet(magnet)->Position(); }
    // The head's height tells standing from lying: a dead body's head is expected below 0.5.
    bool IsUpright() { return character->IsGrounded() && At(ParticleCategory::Head).y > 1.55f; }

    // Takes the fastest particle and not the average, so that a single shivering one shows.
    // Without particles it gives 0.
    float TopSpeed() {
        float top = 0;
        for (int i = 0; i < Solver().Count(); ++i) top = std::max(top, glm::length(Solver().Velocity(i)));
        return top;
    }

    // Enter hands this to the builder, and tests raise its events themselves to aim and shoot.
    std::shared_ptr<IInput> input = std::make_shared<NullInput>();
    Ref<Character> character;
    Ref<SoftbodyController> controller;
};

}  // namespace Brennik::Tolvik
