/*
 * Tests the duellist as a physical body: how it holds and fires its weapon, takes damage, falls,
 * jumps back, celebrates and wears its colours. A test calls Enter, acts through the input or the
 * character's own methods, lets frames run, and then reads particles, magnets or the character's
 * info. Most limits have some slack because the jelly body is simulated and comes to rest only
 * roughly. The palette and collider tests at the end need no duellist.
 */
#include "characters/character_fixture.h"
#include "characters/gestures/celebration.h"
#include "characters/gestures/softbody_animator.h"
#include "characters/look/character_visuals.h"
#include "common/event_hubs.h"
#include "engine/device/host.h"
#include "engine/device/input.h"
#include "stage/effects/particle_effects.h"

namespace Brennik::Tolvik {
namespace {

using enum ParticleCategory;
using CharacterTest = CharacterFixture;

TEST_F(CharacterTest, TheWeaponStaysInTheHandAndFollowsTheAim) {
    Enter();
    character->SetShooting(true);
    const CharacterInfo& info = character->GetInfo();
    for (const float angle : {0.0f, 1.3f, -0.7f}) {
        for (int frame = 0; frame < 45; ++frame) {
            // The input takes a change of angle, so each frame sends what is still missing to the
            // wanted one.
            input->OnDeltaAngle(angle - info.Aim.TargetAngle());
            RunFrames();
        }
        // The forward vector has length 1, so the arcsine of its y is the barrel's pitch.
        EXPECT_NEAR(std::asin(info.Weapon.AnchorForward().y), angle, 0.01f);
        EXPECT_LT(glm::distance(info.Weapon.AnchorPosition(), At(LeftHand)), 0.02f);
        // An arm stretched out at the angle lifts the hand by its sine: sin(1.3) x 0.56 is about
        // 0.54 above the shoulder, and -0.7 puts the hand about 0.36 below it.
        EXPECT_NEAR(At(LeftHand).y - At(LeftShoulder).y, std::sin(angle) * 0.56f, 0.12f);
    }
}

TEST_F(CharacterTest, ShootsOnlyWhenAllowed) {
    Enter();
    input->OnTapShoot();
    EXPECT_EQ(character->GetInfo().Weapon.Shots(), 0);
    character->SetShooting(true);
    // The count after this tap has to be 1 and not 2: the tap made before shooting was allowed
    // isn't kept for later.
    input->OnTapShoot();
    EXPECT_EQ(character->GetInfo().Weapon.Shots(), 1);
    EXPECT_GT(character->GetInfo().Aim.TargetAngle(), -1.57f);
}

TEST_F(CharacterTest, TheBodyCountsHitsAndSparesItsOwnFreshShots) {
    Enter();
    // This copy goes on showing the body's present state, so it is fetched once and read after
    // each hit.
    const BodyInfo body = character->GetInfo().Body;
    Hurt(20, HitArea::Head);
    EXPECT_EQ(body.Health(), 80);

    DamageData own(character->OwnerId(), 10, 0, 0, 0, {}, {});
    own.HitArea = HitArea::Head;
    own.DamageMultiplier = 2;
    own.IsPrimary = true;
    // The time stamp makes this a fresh shot of its own, which costs nothing and isn't counted as
    // a hit. The same data 0.6 s later does count, and takes 10 x 2 = 20 from the 80 left.
    own.SpawnedTimeStamp = Time::Now();
    character->GetComponent<Body>()->TakeDamage(own);
    EXPECT_EQ(body.Health(), 80);
    EXPECT_EQ(body.BodyPartHits()[size_t(HitArea::Head)], 1);
    RunSeconds(0.6f);
    character->GetComponent<Body>()->TakeDamage(own);
    EXPECT_EQ(body.Health(), 60);

    character->SetGodModeEnabled(true);
    // God mode keeps the health at 60, but a hit without an area is still reported in the log.
    Hurt(500, HitArea::Unspecified);
    EXPECT_EQ(body.Health(), 60);
    EXPECT_TRUE(HasLogged("Invalid hit: Unspecified"));
}

TEST_F(CharacterTest, HoldingGSparesItOnlyInADevelopmentRun) {
    Enter();
    const BodyInfo body = character->GetInfo().Body;
    for (const bool development : {false, true}) {
        Host::SetDevelopment(development);
        Input::Feed::KeyDown(Key::G);
        RunFrames();
        Hurt(10);
        Input::Feed::KeyUp(Key::G);
        RunFrames();
        Hurt(10);
    }
    // Of the four hits only the one under G in the development run is spared: 100 - 3 x 10 = 70.
    EXPECT_EQ(body.Health(), 70);
}

TEST_F(CharacterTest, TheDeadDropTheirWeaponAndLieStillUntilRestarted) {
    Enter();
    Hurt(130);
    Knock(Axis::Back, 2000, 0.25f);
    EXPECT_TRUE(character->IsDead());
    // The killing shot keeps its full damage, although only 100 health was left to take.
    EXPECT_EQ(character->GetInfo().Body.KillingShot().Damage, 130);
    EXPECT_EQ(character->GetInfo().Weapon.AnchorTransform()->ChildCount(), 0);
    character->Ready(false);
    RunSeconds(6);
    EXPECT_LT(At(Head).y, 0.5f);
    EXPECT_LT(TopSpeed(), 0.1f);

    Restart();
    RunSeconds(1);
    EXPECT_FALSE(character->IsDead());
    EXPECT_TRUE(IsUpright());
    // The restart also brings it back to the origin, where Enter had put it.
    EXPECT_LT(glm::length(controller->StancePosition()), 0.05f);
}

TEST_F(CharacterTest, NoBlowLeavesItShiveringOrTangled) {
    Enter();
    for (int blow = 0; blow < 40; ++blow) {
        character->Fall();
        const Vec3 point = Solver().Position(Random::Range(0, Solver().Count()));
        // Taking away half the point's position bends a random push back to the middle, so that
        // forty blows don't drive it off the floor. At 4 from the middle the pull of 2 outweighs
        // the random part of 1.
        const Vec3 homeward = Normalized(Random::OnUnitSphere() - point * 0.5f);
        JellyForce::Explosion(controller->Actor(), point, 0.3f, Random::Range(2000.0f, 7000.0f), homeward);
        RunSeconds(4);
        ASSERT_TRUE(IsUpright()) << blow;
        ASSERT_LT(TopSpeed(), 1) << blow;
        ASSERT_LT(Solver().Strain(), 0.035f) << blow;
    }
}

TEST_F(CharacterTest, OffTheEdgeItLosesItsHealthAndThenStopsSimulating) {
    // The floor ends at z = -10, so it stands half a unit from the edge, and the push below
    // carries it over.
    Enter(Sponkler::Default, {0, 0, -9.5f});
    character->SetShooting(true);
    character->Fall();
    Solver().AddVelocity({0, 3, -4});
    ASSERT_TRUE(RunUntil([&] { return !character->GetInfo().Body.Alive(); }, 3));
    // Running out of health by falling off isn't the same as being dead: the body is no longer
    // alive, yet the character doesn't count as dead. Shooting has to be forbidden all the same.
    EXPECT_FALSE(character->IsDead());
    EXPECT_FALSE(character->GetInfo().ShootingAllowed());
    EXPECT_TRUE(RunUntil([&] { return !controller->IsEnabled(); }, 2));
}

TEST_F(CharacterTest, JumpsBackIntoTheBounds) {
    Enter(Sponkler::Default, {6.5f, 0, 0});
    int jumps = 0;
    GameplayEvents::OnCharacterJump.Add(this, [&] { ++jumps; });
    // The bounds are 10 wide around x = 0 and so end at x = 5, which leaves the character 1.5
    // outside.
    character->SetBounds(Bounds::FromSize({0, 2, 0}, {10, 6, 3}));
    character->StartOutOfBoundsRestrictor();
    RunSeconds(0.2f);
    // The threshold stays at its maximum while the character is on its way back, and has to be at
    // its minimum again once it stands.
    EXPECT_EQ(character->FallThreshHold(), FallThreshhold::maximum);
    RunSeconds(5);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(character->FallThreshHold(), FallThreshhold::minimum);
    EXPECT_GT(character->Owner()->Position().x, 2);
    EXPECT_TRUE(IsUpright());
}

TEST_F(CharacterTest, EveryGestureAndDanceMovesItAndLeavesItAsItWas) {
    Enter();
    RunSeconds(2);
    // The pose is taken after 2 s of rest, so that later differences come from the gestures and
    // not from settling.
    const Vec3 head = At(Head);
    const Vec3 hand = At(LeftHand);
    const auto check = [&](Routine routine) {
        const RoutineHandle handle = Start(std::move(routine));
        float liveliest = 0;
        EXPECT_TRUE(RunUntil([&] {
            // The speed is sampled on each frame of the wait, because by its end the body may be
            // at rest again.
            liveliest = std::max(liveliest, TopSpeed());
            return !handle.IsRunning();
        }));
        RunSeconds(2);
        EXPECT_GT(liveliest, 0.3f);
        EXPECT_LT(glm::distance(At(Head), head), 0.05f);
        EXPECT_LT(glm::distance(At(LeftHand), hand), 0.08f);
        EXPECT_FALSE(controller->GetMagnet(RightHand)->Active());
    };
    check(character->Celebrate(NodCelebration()));
    check(character->Celebrate(GroundStompCelebration()));
    check(character->Celebrate(JumpCelebration()));
    check(character->CelebrateSpeech());
    // Clips are drawn at random; this many draws meet them all.
    for (int i = 0; i < 30; ++i) check(character->AnimateSoftbody(AnimationCategory(1 + i % 3)));
}

TEST_F(CharacterTest, StepsAsideToPutItsWeaponOnItsLine) {
    Enter();
    Finish(character->OffsetPositionByLeftHandLocalZ());
    character->SetShooting(true);
    for (int frame = 0; frame < 90; ++frame) {
        // Sending back the whole present angle holds the barrel level, so the weapon's sideways
        // place is measured at angle 0.
        input->OnDeltaAngle(-character->GetInfo().Aim.TargetAngle());
        RunFrames();
    }
    EXPECT_NEAR(character->GetInfo().Weapon.AnchorPosition().x, 0, 0.06f);
}

TEST_F(CharacterTest, BleedsWhereItIsHitAndTakesItsSplatterWithIt) {
    // Counted before Enter, so the last check asks that the character, its weapon and its wounds
    // are all gone.
    const int before = Scenes::ObjectCount();
    Enter();
    DamageData hit;  // as a hit on the jelly gives it: no exit point
    hit.Damage = 10;
    hit.HitArea = HitArea::Chest;
    hit.Direction = Axis::Back;
    hit.HitPoint = At(Torso);
    character->GetComponent<Body>()->TakeDamage(hit);
    int wounds = 0;
    for (const Ref<ParticleEffect>& effect : Scenes::FindAll<ParticleEffect>()) {
        // Other effects may exist in the scene, so only the wounds are counted.
        if (!effect->Owner()->Name().ends_with("Wound Effect")) continue;
        EXPECT_EQ(effect->Owner()->Position(), hit.HitPoint) << effect->Owner()->Name();
        ++wounds;
    }
    EXPECT_EQ(wounds, 2);

    Destroy(character->Owner());
    RunFrames(2);
    EXPECT_EQ(Scenes::ObjectCount(), before);
}

TEST_F(CharacterTest, WearsItsOwnColourInBothModesUntilGivenAnother) {
    Enter(Sponkler::Dragon);
    const Ref<CharacterVisuals> visuals = character->Visuals();
    const Texture& atlas = *LoadAsset<Texture>("textures/palette");
    const Color own = visuals->MainColor();
    for (const ColorMode mode : ColorModes::All) {
        visuals->SetMaterial(LoadAsset<ColorModeMaterialLibraryAsset>("characters/color_modes")->Get(mode));
        EXPECT_EQ(visuals->MainColor(), own);
        // The index names a tile of the palette, which only comes near the character's own colour;
        // hence 0.2 here against 0.01 for a colour set by index.
        EXPECT_LT(glm::distance(MatCapColor(visuals->ColorIndex()).ToColor(atlas).Rgb(), own.Rgb()), 0.2f);
    }
    visuals->SetColor(7);
    EXPECT_LT(glm::distance(visuals->MainColor().Rgb(), MatCapColor(7).ToColor(atlas).Rgb()), 0.01f);
}

TEST(MatCapColorTest, CountsTilesFromTheTopLeft) {
    EXPECT_EQ(MatCapColor(0).ToVector2(), Vec2(0.03125f, 0.96875f));
    // The palette has 16 tiles to a row, and the result is a tile's centre with y pointing up.
    // Tile 23 is column 7 of row 1: x = 7.5 / 16 = 0.46875 and y = 1 - 1.5 / 16 = 0.90625.
    EXPECT_EQ(MatCapColor(23).ToVector2(), Vec2(0.46875f, 0.90625f));
    EXPECT_EQ(MatCapColor(255).ToVector2(), Vec2(0.96875f, 0.03125f));
}

TEST_F(CharacterTest, AWinnerWhoHasOnlyJustLandedIsStillStandingAfterItsDance) {
    Enter();
    RunSeconds(1);
    // Read before the knock, to show afterwards that the dance gives the hand its stiffness back.
    const float handStiffness = controller->GetMagnet(LeftHand)->Stiffness();
    Knock(Axis::Back, 4000, 0.45f);
    character->Ready(false);
    // The dance starts on the first frame on the ground, before the body has had time to steady
    // itself.
    ASSERT_TRUE(RunUntil([&] { return character->IsGrounded(); }));
    Finish(character->AnimateSoftbody(AnimationCategory::ShortCelebration));
    RunSeconds(2);
    EXPECT_TRUE(IsUpright()) << "its head is at " << At(Head).y;
    EXPECT_NEAR(controller->GetMagnet(LeftHand)->Stiffness(), handStiffness, 1);
}

TEST_F(CharacterTest, AColliderPartStampsAHitForItsOwnerAndAnIntermediaryPassesOneOn) {
    // Keeps the last hit it is given, so the test can see what the part has added on the way.
    struct Owner : Tracked, IBody {
        void CalculateDamage(DamageData damageData) override { last = damageData; }
        DamageData last;
    } owner;
    const Ref<Object> figure = Spawn(R"(
        components: {DamageableIntermediary: {iDamageableObject: Skull}}
        children:
          Skull:
            position: [0, 5, 0]
            components: {Collider: {size: [2, 2, 2]}, BodyPart: {bodyPartType: Head, damageMultiplier: 2}})");
    figure->GetInChildren<BodyPart>()->SetBody(&owner);

    DamageData hit;
    hit.HitPoint = {-1, 5, 0};
    hit.Direction = Axis::Right;
    figure->GetComponent<DamageableIntermediary>()->TakeDamage(hit);
    EXPECT_EQ(owner.last.HitArea, HitArea::Head);
    EXPECT_EQ(owner.last.DamageMultiplier, 2);
    // The hit enters the skull at x = -1 and goes right through a box 2 wide around x = 0, so it
    // leaves at x = 1. The part works this out itself, as the hit came without an exit point.
    EXPECT_LT(glm::distance(owner.last.ExitPoint, Vec3(1, 5, 0)), 0.01f);
}

}  // namespace
}  // namespace Brennik::Tolvik
