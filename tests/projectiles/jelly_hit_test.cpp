/*
 * Shoots real weapons at a character with a soft body and checks the damage, the wounds and the
 * fall. SetUp stands the target on a floor and lets its body settle. Fire then aims and shoots,
 * and Shoot also waits and returns the health lost. The target and the hand are shared by all
 * shots of a test, so Fire first restores the target's health and resistance to falling. The last
 * test compares the search for the nearest vertex with a plain loop over every vertex.
 */
#include "characters/character_builder.h"
#include "characters/jelly/softbody_controller.h"
#include "engine/render/skinned_model.h"
#include "platform/input/character_input.h"
#include "projectiles/trajectory_utils.h"
#include "support/shooting_range.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {
namespace {

/// A duellist who stands a duel's distance from the hand, and faces it.
class JellyHitTest : public ShootingRange {
protected:
    void SetUp() override {
        // One unit high and centred at -0.5, so the floor's top lies at height 0.
        Wall({0, -0.5f, 0}, {40, 1, 40});
        const auto copy = Instantiate<Character>(Template::Load("characters/roster/default"), Vec3(6, 0, 0),
                                                 LookRotation(Axis::Left));
        target = CharacterBuilder(copy)
                     .Weapon(LoadAsset<WeaponItem>("weapons/items/revolver"))
                     .Input(std::make_shared<NullInput>())
                     .Build();
        ASSERT_TRUE(RunUntil([&] { return target->GetInfo().IsInitialized(); }));
        // Start only sets the routine going; the time run after each call lets it finish before
        // the next one begins.
        Start(target->DisableSoftbody());
        RunSeconds(0.2f);
        Start(target->EnableSoftbody());
        RunSeconds(0.2f);
        target->Ready(true);
        RunSeconds(2);
    }

    /// The health that one shot at that point takes, with its push taken away.
    float Shoot(std::string_view item, Vec3 from, Vec3 at) {
        Fire(item, from, at);
        RunSeconds(0.7f);
        // Fire has set the health to 100, so this is the loss from one shot alone, and 0 means a
        // miss.
        return 100 - target->GetInfo().Body.Health();
    }

    void Fire(std::string_view item, Vec3 from, Vec3 at) {
        Equip(item, "force: 0, radius: 0");
        // A target that fell would be out of place for the next shot.
        target->SetFallThreshHold(FallThreshhold::maximum);
        target->ResetHealth(100);

        const Ref<WeaponItem> data = hand->CurrentWeaponData();
        hand->Owner()->SetPose(from, LookRotation(at - from));
        // Puts the end of the barrel, not the owner, at the starting point. With a start at x 0.5
        // and the barrel's end at 0.9, the owner goes to 0.1 and the end to 0.5. The pose comes
        // first because the barrel's offset depends on the rotation.
        hand->Owner()->SetPosition(from + from - hand->GetInfo().BarrelEndPosition());
        if (data->bulletAffectedByGravity) {
            // Takes the flatter of the two arcs. The point must be within reach at this speed, or
            // there is no angle to read.
            const float angle = TrajectoryUtils::ComputeLaunchAngles(from, at, data->speed)->min;
            hand->GetInfo().BarrelEndTransform()->SetRotation(FromEuler({-angle, 90, 0}));
        }
        hand->CurrentWeapon()->Shoot();
    }

    // Read anew for each shot, since the parts move with the body.
    Vec3 At(HitArea area) const { return target->GetComponent<Body>()->GetBodyPart(area)->Position(); }

    Ref<Character> target;
};

TEST_F(JellyHitTest, TheFastestShotNeverSlipsThroughAWrist) {
    const Vec3 wrist = target->GetSoftbodyController()->GetMagnet(ParticleCategory::RightHand)->Position();
    const float armHit = LoadAsset<WeaponItem>("weapons/items/sniper_rifle")->damage / 2;
    // The distances cover every phase of a step, and the heights the gaps between the particles.
    for (int i = 0; i < 24; ++i) {
        // The aim climbs from the wrist to 0.138 above it while the distance grows from 4 to 5.15.
        const Vec3 at = wrist + Axis::Up * 0.006f * float(i);
        EXPECT_EQ(Shoot("sniper_rifle", at - Axis::Right * (4 + 0.05f * float(i)), at), armHit) << i;
    }
}

TEST_F(JellyHitTest, AFightTakesThreeToSixHitsAndAHeadShotCountsMore) {
    for (const char* item :
         {"revolver", "shotgun", "crossbow", "silencer", "launcher", "sniper_rifle", "ko_gun", "flintlock"}) {
        SCOPED_TRACE(item);
        const float chest = Shoot(item, {0.5f, 1.3f, 0}, At(HitArea::Chest) - Axis::Up * 0.15f);
        // The quotient is the number of such hits that use up 100 health: a loss of 34 gives 3 and
        // one of 17 gives 6. A miss divides by zero, gives infinity and fails the upper bound.
        EXPECT_GE(std::ceil(100 / chest), 3) << chest;
        EXPECT_LE(std::ceil(100 / chest), 6) << chest;
        if (hand->CurrentWeaponData()->numberOfProjectilesPerShot > 1) continue;
        EXPECT_GT(Shoot(item, {0.5f, 1.3f, 0}, At(HitArea::Head)), 1.5f * chest);
    }
}

TEST_F(JellyHitTest, WhicheverOfABodyAndAWallComesFirstInOneStepTakesTheShot) {
    for (const bool isCovered : {true, false}) {
        // The target stands at 6, so the thin wall is either just before it or just behind it.
        const Ref<Victim> wall = Wall({isCovered ? 5.6f : 6.4f, 0, 0}, {0.02f, 9, 9});
        for (const char* item : {"sniper_rifle", "revolver", "crossbow"}) {
            // Six starting points shift where the steps of the flight end in relation to the wall
            // and the body.
            for (float x = 0; x < 1.1f; x += 0.2f) {
                EXPECT_EQ(Shoot(item, {x, 1, 0}, At(HitArea::Chest)) == 0, isCovered) << item << " from " << x;
            }
        }
        // Otherwise the first wall would still cover the target in the second round.
        wall->Owner()->SetActive(false);
    }
}

TEST_F(JellyHitTest, ABoltIsBrakedByABodyAndTumblesWhileItsLookRidesInTheWoundUntilThatIsFrozen) {
    Fire("crossbow", {0.5f, 1.3f, 0}, At(HitArea::Head));
    const Ref<RigidBody> bolt = LastShot();
    ASSERT_TRUE(bolt);
    struct Moment {
        float time, speed;
        bool isHit;
    };
    std::vector<Moment> flight;
    for (int frame = 0; frame < 40 && bolt; ++frame) {
        // Sampled before the frame runs, so the first entry shows the bolt as it left the barrel,
        // with the health still full.
        flight.push_back({Time::Now(), glm::length(bolt->Velocity()), target->GetInfo().Body.Health() < 100});
        RunFrames();
    }
    ASSERT_TRUE(bolt);
    const auto hit = std::ranges::find_if(flight, &Moment::isHit);
    ASSERT_NE(hit, flight.end());
    // Starts one sample before the loss of health shows, because the speed may drop in that same
    // frame. The result points at the last fast sample, and the one after it is the first slow
    // one.
    const auto braked = std::adjacent_find(hit - 1, flight.end(), [](const Moment& before, const Moment& after) {
        return after.speed < 0.5f * before.speed;
    });
    ASSERT_NE(braked, flight.end());
    // The body leaves the bolt about 15% of its speed, so 20 would become 3.
    EXPECT_NEAR(braked[1].speed / braked[0].speed, 0.15f, 0.02f);
    EXPECT_NEAR(braked[1].time - (hit - 1)->time, 0.05f, 0.04f);
    EXPECT_GT(glm::length(bolt->AngularVelocity()), 1);

    RunSeconds(0.6f);
    const std::vector<Ref<Object>> lodged = target->GetInChildren<SkinnedModel>()->Owner()->Children();
    ASSERT_EQ(lodged.size(), 1u);

    target->DrainHealth();
    RunSeconds(6);  // longer than a bolt lives
    // The look has sunk with the drained body and is still close to the head.
    EXPECT_LT(lodged[0]->Position().y, 0.8f);
    EXPECT_LT(glm::distance(lodged[0]->Position(), At(HitArea::Head)), 0.45f);

    Start(target->DisableSoftbody());
    RunFrames(3);
    EXPECT_FALSE(lodged[0]);
}

TEST_F(JellyHitTest, ALoweredRifleStaysAboveTheFloor) {
    CharacterBuilder(target).Weapon(LoadAsset<WeaponItem>("weapons/items/sniper_rifle")).Build();
    RunSeconds(1);
    const Ref<Object> anchor = target->GetInfo().Weapon.AnchorTransform();
    // The barrel's end is below the floor by calculation, yet the model that is shown rests near
    // height 0.
    EXPECT_LT(target->GetInfo().Weapon.BarrelEndPosition().y, -0.2f);
    EXPECT_NEAR(anchor->GetInChildren<Model>()->WorldBounds()->Min().y, 0, 0.12f);
}

TEST_F(JellyHitTest, OnlyAFullPunchFellsADuellistWhoIsHardToKnockOver) {
    target->SetFallThreshHold(FallThreshhold::maximum);
    // The rifle must come first, as the other item leaves the target lying. Equip gets no changes
    // here, so the force of each shot stays.
    for (const char* item : {"sniper_rifle", "ko_gun"}) {
        Equip(item);
        hand->CurrentWeapon()->Shoot();
        EXPECT_EQ(RunUntil([&] { return target->IsFalling(); }, 1), item == std::string("ko_gun"));
    }
}

// Where a shot lands is found among the few vertices that may be near, and that must agree with a look at all of them.
TEST_F(JellyHitTest, AShotLandsOnTheVertexNearestToItAsTheDentedBodyIsShown) {
    Shoot("shotgun", {0.5f, 1.3f, 0}, At(HitArea::Chest));  // knocked out of shape
    const Ref<SkinnedModel> model = target->GetInChildren<SkinnedModel>();
    const std::vector<MeshVertex>& rest = model->GetShape()->Data().vertices;
    // The last two share a centre, so the order counts: each dent measures from where the earlier
    // ones have moved the vertex.
    const std::vector<Dent> dents{
        {.center = rest[0].position, .push = Vec3(0.1f, -0.3f, 0.2f), .radius = 0.4f},
        {.center = rest[rest.size() / 2].position, .push = Vec3(-0.2f, 0, 0), .radius = 0.25f},
        {.center = rest[rest.size() / 2].position, .push = Vec3(0, 0.15f, 0), .radius = 0.5f},
    };
    model->SetDents(dents);
    const auto shown = [&](size_t vertex) {
        Vec3 position = rest[vertex].position;
        for (const Dent& dent : dents) {
            // At half the radius this is 0.75, and the vertex moves by 0.5625 of the push. Beyond
            // the radius it is negative, and without the test below squaring would turn that into
            // a push.
            const float inside = 1 - SquaredLength((position - dent.center) / dent.radius);
            if (inside > 0) position += dent.push * inside * inside;
        }
        return Vec3(model->TransformAt(vertex) * Vec4(position, 1));
    };

    const Bounds body = *model->WorldBounds();
    std::vector<Vec3> points{body.center + Vec3(0, 0, 40), shown(0), shown(rest.size() / 2) + Vec3(0.01f)};
    for (int i = 0; i < 6 * 6 * 6; ++i) {
        // A grid of 216 points across the bounds, widened by 0.3 on each side: the indices run
        // from 0 to 5, so a fifth of them runs from 0 to 1.
        points.push_back(body.Min() - 0.3f + (body.Size() + 0.6f) * Vec3(i % 6, i / 6 % 6, i / 36) / 5.0f);
    }
    for (const bool isBent : {false, true}) {
        // Set again because bounds were already asked for since the last time, and the first round
        // must search without that.
        model->SetDents(dents);
        if (isBent) model->WorldBounds();  // as when it is drawn before the shot lands
        for (const Vec3& point : points) {
            float nearest = std::numeric_limits<float>::infinity();
            for (size_t vertex = 0; vertex < rest.size(); ++vertex) {
                nearest = std::min(nearest, glm::distance(shown(vertex), point));
            }
            // Compares distances and not indices, since several vertices may be equally near.
            EXPECT_NEAR(glm::distance(shown(model->NearestVertex(point)), point), nearest, 1e-5f) << isBent;
        }
    }
}

}  // namespace
}  // namespace Brennik::Tolvik
