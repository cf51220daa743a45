/*
 * Fires weapons at thin walls, boards and a floor, and checks what each projectile does on
 * contact: hit once, bounce, pierce, stick or vanish. Fire equips an item with optional changes,
 * shoots and returns the projectile, whose reference turns false once it is destroyed. The walls
 * record their hits, which the tests compare after running time. The last test checks the launch
 * angles by themselves.
 */
#include "projectiles/projectile.h"

#include "projectiles/trajectory_utils.h"
#include "support/shooting_range.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {
namespace {

class ProjectileTest : public ShootingRange {
protected:
    static Ref<Victim> Pane(float x) { return Wall({x, 0, 0}, {0.02f, 30, 30}); }
    Ref<RigidBody> Fire(std::string_view item, std::string_view changes = "") {
        Equip(item, changes);
        hand->CurrentWeapon()->Shoot();
        return LastShot();
    }
};

TEST_F(ProjectileTest, EveryShotHitsAThinPaneOnceAndNothingBehindIt) {
    const Ref<Victim> pane = Pane(6), behind = Pane(6.3f);
    for (const Ref<WeaponCase>& weaponCase : LoadAsset<Armory>("weapons/armories/all")->GetWeaponCases()) {
        SCOPED_TRACE(weaponCase->Name());
        // The pane serves every weapon, so its record starts afresh; the one behind is never
        // cleared, as it must stay empty throughout.
        pane->hits.clear();
        hand->Equip(nobody, weaponCase->Default());
        hand->CurrentWeapon()->Shoot();
        // Counted before time runs, since the shots disappear once they have hit.
        const size_t shots = hand->GetInfo().ActiveProjectiles();
        RunSeconds(0.8f);

        EXPECT_EQ(pane->hits.size(), shots);
        EXPECT_TRUE(behind->hits.empty());
        for (const DamageData& hit : pane->hits) {
            // The pane is 0.02 thick, so its front face lies at 6 - 0.01.
            EXPECT_NEAR(hit.HitPoint.x, 5.99f, 0.03f);
            EXPECT_NEAR(hit.HitNormal.x, -1, 0.01f);
        }
        EXPECT_TRUE(RunUntil([&] { return hand->GetInfo().ActiveProjectiles() == 0; }));
    }
}

TEST_F(ProjectileTest, ARicochetLosesDamageAndGivesUpWhenSlow) {
    const Ref<Victim> ahead = Pane(3), back = Pane(-3);
    const Ref<RigidBody> dart = Fire("silencer", "damage: 16, speed: 40, bulletBounceFactor: 0.4, bulletLifetime: 0");
    // The reference turns false at the third hit, so the back pane is met only once.
    ASSERT_TRUE(RunUntil([&] { return !dart; }));

    // It arrives at 40, 16 and 2.6, and each loss is applied after the hit.
    ASSERT_EQ(ahead->hits.size(), 2u);
    ASSERT_EQ(back->hits.size(), 1u);
    EXPECT_NEAR(back->hits[0].Damage, 16, 0.01f);
    // The starting 16 times the bounce factor of 0.4.
    EXPECT_NEAR(ahead->hits[1].Damage, 6.4f, 0.01f);
}

TEST_F(ProjectileTest, APiercingBulletGoesThroughOnlyWhatIsPierceable) {
    // The first two let the bullet through, the third stops it and the fourth must stay untouched.
    const std::array panes{Pane(5), Pane(5.2f), Pane(8), Pane(8.2f)};
    panes[0]->Owner()->AddComponent<ObjectPierceable>();
    panes[1]->Owner()->AddComponent<ObjectPierceable>();
    const Ref<RigidBody> bullet = Fire("sniper_rifle");
    RunSeconds(0.3f);
    EXPECT_FALSE(bullet);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panes[i]->hits.size(), i < 3 ? 1u : 0u) << i;
}

TEST_F(ProjectileTest, ABoltRidesOnWhatItSticksInUntilThatIsPutAwayOrGone) {
    for (const bool destroy : {false, true}) {
        const Ref<Object> board = Wall({6, 0, 0}, {0.4f, 9, 9})->Owner();
        const Ref<ObjectStabable> stabable = board->AddComponent<ObjectStabable>();
        const Ref<RigidBody> bolt = Fire("crossbow");
        RunSeconds(0.6f);
        const Vec3 stuck = bolt->Position();
        // The board's front is at 5.8, so the bolt sits 0.15 deep.
        EXPECT_NEAR(stuck.x, 5.95f, 0.01f);

        board->SetPosition({6, 1, 0});
        RunSeconds(0.2f);
        EXPECT_NEAR(bolt->Position().y, stuck.y + 1, 0.001f);

        if (!destroy) stabable->ChangeStabableState(false);
        destroy ? Destroy(board) : board->SetActive(false);
        RunSeconds(1);
        // The bolt was lifted by 1 with the board, so it has to drop more than 3 within the
        // second.
        EXPECT_LT(bolt->Position().y, stuck.y - 2);
    }
}

TEST_F(ProjectileTest, ABackupModeThatWouldCallItselfDestroysTheShot) {
    // A plain wall, neither stabable nor pierceable, which makes the bolt turn to its backup mode.
    Pane(3);
    for (const char* backup : {"StabTarget", "PierceTarget", "InfiniteBounce"}) {
        const Ref<RigidBody> bolt = Fire("crossbow", fmt::format("backupBulletHitMode: {}", backup));
        RunSeconds(0.3f);
        EXPECT_FALSE(bolt) << backup;
    }
}

TEST_F(ProjectileTest, AShellIsGoneAtItsFourthBounce) {
    const Ref<Victim> floor = Wall({0, -0.5f, 0}, {200, 1, 20});
    const Ref<RigidBody> shell = Fire("launcher", "bulletLifetime: 0");
    int bounces = 0;
    for (float climb = 0; shell && Time::Now() < 10; RunFrames()) {
        // A bounce shows as a fall in one frame and a climb in the next. The fourth contact
        // destroys the shell before it can climb, so only three are counted.
        bounces += climb < 0 && shell->Velocity().y > 0;
        climb = shell->Velocity().y;
    }
    EXPECT_FALSE(shell);
    EXPECT_EQ(bounces, 3);
    EXPECT_EQ(floor->hits.size(), 1u);
}

TEST(TrajectoryUtils, BothLaunchAnglesLandOnTheTarget) {
    const Vec3 target{6, 2, 8};
    const auto angles = TrajectoryUtils::ComputeLaunchAngles({}, target, 12);
    // The target is 10 away and 2 up. With gravity 9.81 the tangents are (144 ± 73.9) / 98.1, or
    // 0.715 and 2.221.
    ASSERT_TRUE(angles);
    EXPECT_NEAR(angles->min, 35.55f, 0.01f);
    EXPECT_NEAR(angles->max, 65.76f, 0.01f);
    for (const float angle : {angles->min, angles->max}) {
        std::array<Vec3, 32> arc;
        TrajectoryUtils::ComputePositions({}, target, 12, angle, arc);
        EXPECT_LT(glm::distance(arc.back(), target), 0.001f);
    }
    // At speed 5 the value under the root is negative, so no angle reaches the target.
    EXPECT_FALSE(TrajectoryUtils::ComputeLaunchAngles({}, target, 5));
}

}  // namespace
}  // namespace Brennik::Tolvik
