/*
 * Tests how weapons fire, charge, drop and lend out their effects, mostly through a hand in a
 * small world, and apart from it how the armory is searched, sounds are loaded and the aim moves.
 * A test with the hand equips one of the game's items, often with fields changed to suit the sums,
 * works the hand, steps frames, and looks at the shots, hits or object counts that result.
 */
#include "weapons/weapon.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/line.h"
#include "engine/scene/content.h"
#include "stage/effects/misc_particle_pool.h"
#include "support/shooting_range.h"
#include "weapons/aim/aim_controller.h"
#include "weapons/aim/aim_guide.h"
#include "weapons/definitions/armory.h"
#include "weapons/effects/weapon_particle_effect.h"
#include "weapons/shooting/projectile_shooter.h"
#include "weapons/weapon_dependency.h"

namespace Brennik::Tolvik {
namespace {

using WeaponTest = ShootingRange;

TEST_F(WeaponTest, AHeldTriggerKeepsTheRateAndNeverFindsTheClipUnfilled) {
    Equip("minigun", "rateOfFire: 0.49, clipSize: 3, reloadCooldown: 0.99");
    RunFrames();
    std::vector<int> frames;
    for (int frame = 0; frame < 190; ++frame) {
        EXPECT_FALSE(hand->SingleFire());
        if (hand->AutomaticFire()) frames.push_back(frame);
        RunFrames();
    }
    // Shots within a clip are 29 frames apart. After the third comes the reload, 59 frames: 58 +
    // 59 = 117. The next reload would end at 175 + 59 = 234, past the 190 frames run.
    EXPECT_EQ(frames, (std::vector{0, 29, 58, 117, 146, 175}));
}

TEST_F(WeaponTest, TheBulletLimitHoldsUntilAReset) {
    Equip("revolver");
    hand->BulletLimit(1);
    EXPECT_TRUE(hand->SingleFire());
    RunSeconds(0.5f);
    EXPECT_FALSE(hand->SingleFire());
    EXPECT_EQ(hand->GetInfo().ActiveProjectiles(), 1);

    hand->ResetWeapon();
    RunFrames();
    EXPECT_EQ(hand->GetInfo().ActiveProjectiles(), 0);
    EXPECT_TRUE(hand->SingleFire());
}

TEST_F(WeaponTest, AChargeScalesTheShotAndIsLostWhileItCannotFire) {
    Equip("ko_gun", "speed: 20, chargeUpTime: 1");
    // A full charge takes 1 second, so half a second gives half the speed, 20 * 0.5 = 10, and 3
    // seconds give no more than 20.
    for (const auto [held, speed] : {std::pair{0.5f, 10.0f}, {3.0f, 20.0f}}) {
        hand->ResetWeapon();
        hand->BeginChargeup();
        RunSeconds(held);
        hand->EndChargeup();
        EXPECT_NEAR(glm::length(LastShot()->Velocity()), speed, 0.4f);
    }
    // This charge begins right after a shot, while the gun can't fire yet, so letting go of it
    // fires nothing. The loop's last reset cleared the count, which leaves the one shot since.
    hand->BeginChargeup();
    hand->EndChargeup();
    RunSeconds(2);
    EXPECT_FALSE(hand->HasBegunChargeup());
    EXPECT_EQ(hand->GetInfo().Shots(), 1);
}

TEST_F(WeaponTest, ADroppedWeaponLandsAndAResetPutsItBack) {
    // The floor is 1 thick around -0.5, so its top lies at height 0.
    Wall({0, -0.5f, 0}, {40, 1, 40});
    Equip("crossbow");
    const Ref<IWeapon> weapon = hand->CurrentWeapon();
    hand->BeginChargeup();
    hand->DropWeapon(ForceDirection::GlobalForward);
    // A second drop must not push again: the speed stays 5, along the world's z and not the hand's
    // x.
    hand->DropWeapon(ForceDirection::GlobalForward);
    EXPECT_EQ(weapon->Transform()->GetComponent<RigidBody>()->Velocity(), Vec3(0, 0, 5));
    RunSeconds(4);
    EXPECT_NEAR(weapon->Transform()->Position().y, 0.15f, 0.2f);
    EXPECT_FALSE(weapon->GetAimGuide()->IsActiveAndEnabled());

    hand->ResetWeapon();
    RunSeconds(0.2f);
    EXPECT_EQ(weapon->Transform()->Position(), hand->GetInfo().AnchorPosition());
    EXPECT_TRUE(weapon->GetAimGuide()->IsActiveAndEnabled());
    EXPECT_FALSE(hand->HasBegunChargeup());
}

TEST_F(WeaponTest, UnequippingWithShotsInTheAirLeavesNothingBehind) {
    Spawn("extends: weapons/pools");
    // The pools come before the count, so their own objects don't show up as leftovers.
    const int before = Scenes::ObjectCount();
    Equip("shotgun");
    hand->SingleFire();
    hand->Unequip();
    RunFrames(2);
    EXPECT_EQ(Scenes::ObjectCount(), before);
    EXPECT_EQ(hand->GetInfo().Shots(), 0);
    EXPECT_FALSE(hand->HasBegunChargeup());
}

TEST_F(WeaponTest, AVolleyFansUpwardWithOnePrimaryAndFourToTheSides) {
    const Ref<Victim> wall = Wall({10, 0, 0}, {1, 40, 40});
    Equip("shotgun", "maxProjectileAngle: 20, maxProjectileOffset: 0, maxProjectileVelocityDifference: 1");
    hand->SingleFire();
    RunSeconds(1);

    ASSERT_EQ(wall->hits.size(), 12u);
    EXPECT_EQ(std::ranges::count(wall->hits, true, &DamageData::IsPrimary), 1);
    int left = 0, right = 0;
    for (const DamageData& hit : wall->hits) {
        const float pitch = std::asin(hit.Direction.y) * RadiansToDegrees;
        EXPECT_NEAR(pitch, hit.IsPrimary ? 11.25f : 10, hit.IsPrimary ? 1.26f : 10.01f);
        left += hit.Direction.z > 0.02f;
        right += hit.Direction.z < -0.02f;
    }
    // Two go clearly to each side; the other eight of the twelve stay within 0.02 of the middle.
    EXPECT_EQ(std::pair(left, right), std::pair(2, 2));
}

TEST_F(WeaponTest, ARayStopsAtItsFirstVictimUnlessItStabs) {
    const Ref<Victim> near = Wall({5, 1, 0}, Vec3(1)), far = Wall({8, 1, 0}, Vec3(1));
    near->Owner()->SetLayer(Layer::Named("Damageable"));
    far->Owner()->SetLayer(Layer::Named("Damageable"));
    // This box has no Victim and ends the stabbing ray at its front face, 12 - 0.5 = 11.5.
    Spawn("{layer: Damageable, position: [12, 1, 0], components: {Collider: {}}}");

    for (const auto& [mode, farHits, end] : {std::tuple{"DestroyBullet", 0u, 50.62f}, {"StabTarget", 1u, 11.5f}}) {
        // With no projectile the weapon fires a ray, which hits within the call, so the hits are
        // checked without running a frame.
        Equip("revolver", fmt::format(R"(projectile: ~, bulletHitMode: {},
            template: {{children: {{Traces: {{components: {{BulletTraces: {{}}}}}}}}}},
            bulletTraceTemplate: {{components: {{Line: {{}}, WeaponLineRenderer: {{}}}}}})",
                                      mode));
        hand->SingleFire();
        EXPECT_EQ(far->hits.size(), farHits);
        const auto trace = hand->CurrentWeapon()->Transform()->Find("Traces")->GetInChildren<Line>();
        ASSERT_EQ(trace->points.size(), 3u);
        // The near box is 1 wide around 5, so the ray meets it at 4.5 in both modes.
        EXPECT_NEAR(trace->points[1].x, 4.5f, 0.001f);
        EXPECT_NEAR(trace->points[2].x, end, 0.001f);
        RunSeconds(0.3f);
        EXPECT_FALSE(trace->IsEnabled());
    }
    EXPECT_EQ(near->hits.size(), 2u);
}

TEST_F(WeaponTest, ASkinBorrowsTheDefaultEffectAndGivesBackItsConfetti) {
    Spawn("extends: weapons/pools");
    const Ref<Object> confetti = Spawn(
        "components: {MiscParticlePool: {particleType: Confetti, templates: [{components: {MiscParticleController: "
        "{}}}]}}");
    RunFrames();
    Equip("revolver_gold");
    EXPECT_EQ(hand->GetInChildren<WeaponParticleEffect>()->Skin(), WeaponSkin::Default);
    hand->Confetti(true);
    EXPECT_TRUE(hand->GetInChildren<MiscParticleController>());
    hand->SingleFire();
    const auto inPool = [&] { return confetti->GetAllInChildren<MiscParticleController>(Include::Inactive).size(); };
    Equip("shotgun");
    RunFrames();
    EXPECT_EQ(inPool(), 2u);

    hand->Confetti(true);
    // The hand goes while it holds confetti. Fetching twice reaches both items of the pool, and a
    // routine can only run on one that is still alive.
    Destroy(hand->Owner());
    RunFrames();
    for (int i = 0; i < 2; ++i) {
        const auto item = MiscParticlePoolSelector::Fetch(ParticleSystemType::Confetti);
        EXPECT_TRUE(item->Start([]() -> Routine { co_await NextFrame(); }()).IsRunning()) << "it died with the hand";
    }
}

TEST_F(WeaponTest, AllFortyItemsFireAndThePlayableOnesSuitABot) {
    const Ref<Armory> playable = LoadAsset<Armory>("weapons/armories/playable");
    Spawn("extends: weapons/pools");
    int items = 0;
    for (const Ref<WeaponCase>& weaponCase : LoadAsset<Armory>("weapons/armories/all")->GetWeaponCases()) {
        for (const WeaponSkin skin : WeaponSkins::Available) {
            const Ref<WeaponItem> item = weaponCase->GetWeaponBySkin(skin);
            SCOPED_TRACE(item->Name());
            EXPECT_EQ(std::pair(item->weaponName, item->weaponSkin), std::pair(weaponCase->GetWeaponName(), skin));
            EXPECT_EQ(item->projectile->GetComponent<RigidBody>()->UsesGravity(), item->bulletAffectedByGravity);
            // An item that isn't single-shot must be missing from the playable armory, where its
            // index is then below 0.
            EXPECT_TRUE(item->mode == WeaponMode::Single || playable->GetIndexForWeaponCase(weaponCase) < 0);
            hand->Equip(nobody, item);
            items += hand->CurrentWeapon()->Shoot();
            RunFrames(3);
        }
    }
    EXPECT_EQ(items, 40);
}

TEST_F(WeaponTest, TheArmoryStepsRoundAndFiltersByType) {
    Content::AddText("three",
                     "{type: Armory, weapons: [weapons/cases/revolver, weapons/cases/shotgun, weapons/cases/wand]}");
    const Ref<Armory> armory = LoadAsset<Armory>("three");
    // The cases are numbered 0 to 2 and the search wraps: after 2 comes 0, before 0 comes 2. A
    // type skips those that don't fit, so from 0 the next HandGun is 2, and a search that finds no
    // other comes back to where it began.
    EXPECT_EQ(armory->GetIndexForNextWeaponCase(2, WeaponType::Unspecified), 0);
    EXPECT_EQ(armory->GetIndexForPreviousWeaponCase(0, WeaponType::Unspecified), 2);
    EXPECT_EQ(armory->GetIndexForNextWeaponCase(0, WeaponType::HandGun), 2);
    EXPECT_EQ(armory->GetIndexForNextWeaponCase(1, WeaponType::Rifle), 1);
    EXPECT_FALSE(armory->GetWeaponCase("Wand")->GetWeaponBySkin(WeaponSkin::Fish));
    EXPECT_EQ(Armory().FindWeaponCaseIndex(0, 1, WeaponType::Unspecified), -1);
}

TEST_F(WeaponTest, SkinsShareOneCopyOfTheirSounds) {
    const int before = Scenes::ObjectCount();
    WeaponDependency dependency(LoadAsset<WeaponCase>("weapons/cases/revolver"));
    Start(dependency.Load({}));
    Start(dependency.Load({}));
    // Two loads add one object between them, and one unload takes it away, so loads aren't
    // counted.
    EXPECT_EQ(Scenes::ObjectCount(), before + 1);
    Start(dependency.Unload());
    RunFrames();
    EXPECT_EQ(Scenes::ObjectCount(), before);
}

TEST(AimController, StaysLowUntilItIsFreeAndRecoilsUpward) {
    AimController aim;
    aim.TickAngle(2);
    EXPECT_NEAR(aim.currentAngle, -1.311f, 1e-4f);
    EXPECT_TRUE(aim.GetInfo().IsAimLowered());

    aim.freeMovement = true;
    aim.recoilAmount = 1;
    aim.TickAngle(1.1f);
    aim.ApplyRecoil();
    aim.ApplyRecoil();
    // Two recoils lift the target from -0.1 by 0.2 and 0.35, to 0.45.
    EXPECT_NEAR(aim.targetAngle, -0.1f + 0.2f + 0.35f, 1e-4f);
    for (int i = 0; i < 20; ++i) aim.TickAngle(1);
    // A y above 0.999 is within 3 degrees of straight up.
    EXPECT_GT((aim.GetInfo().CurrentAngleQuaternion() * Axis::Forward).y, 0.999f);
}

}  // namespace
}  // namespace Brennik::Tolvik
