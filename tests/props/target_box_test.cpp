/*
 * Fires weapons at targets and checks hits, score and what is left over. Place puts one target
 * into a spawner, by default straight ahead along x at the height of the shot; Fire equips a
 * weapon, shoots once and runs time until the bullet is gone. The bullets travel through the
 * world, so results depend on where a target stands and which way the hand points.
 */
#include "props/shards/shards.h"
#include "props/target_fixture.h"

namespace Brennik::Tolvik {
namespace {

/// The game's own targets under the fire of its own weapons.
class TargetBoxTest : public TargetFixture {
protected:
    Ref<ITargetSpawner> Place(std::string_view name, Vec3 at = {3, 1.17f, 0}) {
        // Doubled braces come out of fmt as single ones, so the text is YAML with just the name
        // and position filled in.
        return Begin(fmt::format(R"({{extends: targets/spawners/placed, children: {{T:
            {{extends: targets/{}, position: [{}, {}, {}], with: {{fixed: true}}}}}}}})",
                                 name, at.x, at.y, at.z));
    }

    void Fire(std::string_view weapon) {
        Equip(weapon, "bulletLifetime: 0.4");
        hand->CurrentWeapon()->Shoot();
        // Longer than the bullet's 0.4 s, so that a stray one can't reach the next target.
        RunSeconds(0.6f);
    }
};

TEST_F(TargetBoxTest, EveryTargetTakesItsHitsScoresAndLeavesNothingBehind) {
    const std::pair<const char*, int> box[] = {
        {"clay", 1},           {"clay_gold", 1},   {"plate", 1}, {"melon", 1},      {"egg", 1},
        {"bottle", 1},         {"balloon", 1},     {"coin", 1},  {"can", 1},        {"tutorial_can", 1},
        {"duck", 1},           {"bell", 1},        {"gong", 1},  {"stop_sign", 1},  {"skull", 1},
        {"mystery_button", 1}, {"mystery_box", 1}, {"doll", 4},  {"piggy_bank", 3}, {"bandit_crate", 3},
        {"gobstopper", 3},
    };
    Equip("revolver");
    // Taken with a weapon already equipped, so that any bodies it brings are in the baseline and a
    // higher count after a round means leftovers.
    const size_t objects = Scenes::FindAll<RigidBody>().size();
    for (const auto& [name, hits] : box) {
        SCOPED_TRACE(name);
        const auto spawner = Place(name);
        for (int i = 0; i < hits; ++i) {
            EXPECT_EQ(spawner->RemainingTargets(), 1);
            Fire("revolver");
        }
        EXPECT_EQ(std::pair(spawner->ValidHits(), spawner->RemainingTargets()), std::pair(hits, 0));
        // Compared as std::string, because two char pointers would be compared by address.
        EXPECT_EQ(spawner->Points() > 0, name != std::string("tutorial_can"));
        End();
        RunFrames();
        EXPECT_EQ(Scenes::FindAll<RigidBody>().size(), objects);
    }
}

TEST_F(TargetBoxTest, EveryWeaponBreaksABottleAndScoresThroughAHoop) {
    for (const char* weapon :
         {"revolver", "flintlock", "crossbow", "ko_gun", "launcher", "minigun", "silencer", "sniper_rifle", "wand"}) {
        for (const char* target : {"bottle", "hoop"}) {
            const auto spawner = Place(target, {2.2f, 1.1f, 0});
            Fire(weapon);
            // The wand scores three times 100 through a hoop, which goes on taking hits, while a
            // bottle is out after the first.
            const bool isVolley = weapon == std::string("wand") && target == std::string("hoop");
            EXPECT_EQ(spawner->Points(), isVolley ? 300 : 100) << weapon << " at " << target;
            End();
        }
    }
}

TEST_F(TargetBoxTest, AGoalRefusesAShotFromBehindAndADecoyCountsAgainstThePlayer) {
    const auto hoop = Place("hoop", {-3, 1.17f, 0});
    // The hand stays turned for the rest of the test, which is why the chick stands at -3 too.
    hand->Owner()->SetRotation(FromEuler({0, -90, 0}));
    Fire("revolver");
    EXPECT_EQ(std::pair(hoop->ValidHits(), hoop->Points()), std::pair(1, 0));
    End();

    const auto chick = Place("chick", {-3, 1.17f, 0});
    Fire("revolver");
    EXPECT_EQ(std::pair(chick->InvalidHits(), chick->Points()), std::pair(1, 0));
}

TEST_F(TargetBoxTest, TheRingsPayAsTheyArePainted) {
    // Raising the rings makes the same level shot strike that far below their centre: 0.3 lower
    // pays 60 instead of 100.
    for (const auto& [offset, points] : {std::pair(0.0f, 100), {0.3f, 60}, {0.5f, 30}, {0.7f, 10}}) {
        const auto rings = Place("rings", {3, 1.17f + offset, 0});
        Fire("sniper_rifle");
        EXPECT_EQ(rings->Points(), points);
        End();
    }
}

TEST_F(TargetBoxTest, AStackStandsUntilItIsShotAndWhatFallsIntoTheZoneCounts) {
    AddFloor();
    Spawn("{extends: targets/props/drop_zone}");
    Spawn("{extends: targets/props/post, position: [3, 0.85, 0]}");
    const auto cans = Begin(R"(
        extends: targets/spawners/placed
        children:
          Low: {extends: targets/can, position: [3, 1.2, 0], with: {lost: Valid}}
          High: {extends: targets/can, position: [3.2, 1.9, 0], with: {lost: Valid}})");
    RunSeconds(5);
    EXPECT_EQ(cans->RemainingTargets(), 2);
    // One shot at the lower can brings down both, and with lost set to Valid a fallen can counts
    // as a valid hit, hence 2.
    Fire("revolver");
    RunSeconds(4);
    EXPECT_EQ(std::pair(cans->ValidHits(), cans->RemainingTargets()), std::pair(2, 0));
}

TEST_F(TargetBoxTest, WhatIsNotShotSmashesOnTheGroundForNothing) {
    AddFloor();
    const auto trap = Begin(R"({extends: targets/spawners/trap, position: [8, 0, 0], with:
        {count: 12, every: 3, targets: [targets/clay, targets/plate, targets/melon, targets/egg, targets/coin]}})");
    ASSERT_TRUE(RunUntil([&] { return trap->RemainingTargets() == 0; }, 40));
    // Nothing is fired, so each of the 12 thrown ends as one invalid hit.
    EXPECT_EQ(std::tuple(trap->ValidHits(), trap->InvalidHits(), trap->Points()), std::tuple(0, 12, 0));
}

}  // namespace
}  // namespace Brennik::Tolvik
