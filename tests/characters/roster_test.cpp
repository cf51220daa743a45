/*
 * Runs the same checks on every character that Sponklers::All() returns: its hit areas, its
 * balance, its recovery from knocks and its hanging by a foot. SetUp enters the character of the
 * current parameter. The tests then record a settled shape with Form and measure with DistanceFrom
 * how far the body has strayed from it, so a form must be taken only after the body has had time
 * to settle.
 */
#include "characters/character_fixture.h"
#include "characters/jelly/jelly_collision_handler.h"

namespace Brennik::Tolvik {
namespace {

using enum ParticleCategory;

/// What every one of the roster must be able to do.
class RosterTest : public CharacterFixture, public testing::WithParamInterface<Sponkler> {
protected:
    void SetUp() override { Enter(GetParam()); }

    // Positions are taken relative to the stance, so a body that has moved elsewhere but kept its
    // shape still compares as equal.
    std::vector<Vec3> Form() {
        std::vector<Vec3> points;
        for (int i = 0; i < Solver().Count(); ++i)
            points.push_back(Solver().Position(i) - controller->StancePosition());
        return points;
    }

    // Gives the largest shift of a single particle, not an average, so one stray particle is
    // enough to fail a test. Particles are matched by index, which needs the same solver and count
    // as when the form was taken.
    float DistanceFrom(const std::vector<Vec3>& form) {
        float furthest = 0;
        const std::vector<Vec3> now = Form();
        for (size_t i = 0; i < form.size(); ++i) furthest = std::max(furthest, glm::distance(form[i], now[i]));
        return furthest;
    }
};

TEST_P(RosterTest, HasAHitAreaEverywhereAndStandsStill) {
    EXPECT_EQ(character->Identifier(), GetParam());
    const auto particles = character->GetInChildren<ParticleController>();
    for (int i = 0; i < Solver().Count(); ++i) {
        EXPECT_NE(particles->GetParticleInfo(i).value_or(JellyParticleInfo()).HitArea, HitArea::Unspecified) << i;
    }

    RunSeconds(4);
    const Vec3 stance = controller->StancePosition();
    const std::vector<Vec3> form = Form();
    for (int second = 0; second < 10; ++second) {
        RunSeconds(1);
        EXPECT_LT(TopSpeed(), 0.03f);
    }
    EXPECT_TRUE(IsUpright());
    EXPECT_LT(glm::distance(controller->StancePosition(), stance), 0.005f);
    EXPECT_LT(DistanceFrom(form), 0.02f);
}

TEST_P(RosterTest, StandsUpFromEverySideAndSurvivesTheStrongestPush) {
    RunSeconds(3);
    const std::vector<Vec3> form = Form();
    for (const Vec3& side : {Axis::Forward, Axis::Back, Axis::Left, Axis::Right}) {
        Knock(side, 4000, 0.45f);
        character->DisableOnGroundedCheck(1.5f);  // so that it comes to lie flat
        // Without first seeing the head below 0.7, the wait for an upright body could succeed
        // before the fall had begun.
        ASSERT_TRUE(RunUntil([&] { return At(Head).y < 0.7f; }, 1.5f));
        EXPECT_TRUE(RunUntil([&] { return IsUpright(); }, 3));
        RunSeconds(1);
    }

    Knock(Normalized(Vec3(0, -1, -1)), 10000, 0.7f);
    RunSeconds(8);
    EXPECT_TRUE(IsUpright());
    // Looser than the 0.02 allowed for standing still, as the body has been through five knocks.
    EXPECT_LT(DistanceFrom(form), 0.15f);
}

TEST_P(RosterTest, HangsByOneFoot) {
    character->SetState(Character::CharacterState::Prepare);
    controller->PinOffset(LeftFoot, {0, 3.5f, 0});
    controller->PinStatus(ParticleCategoryGroups::All, false);
    // Must follow the release of all groups, which would otherwise let go of this foot too.
    controller->PinStatus(LeftFoot, true);
    character->SetPinnedState(PinnedState::Pinned);
    RunSeconds(5);
    EXPECT_GT(At(LeftFoot).y, 2.8f);
    // The foot has to be between 1.55 and 2.15 above the head, so the body hangs upside down at
    // nearly full length.
    EXPECT_NEAR(At(LeftFoot).y - At(Head).y, 1.85f, 0.3f);
    EXPECT_GT(Solver().GetBounds().Min().y, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Roster, RosterTest, testing::ValuesIn(Sponklers::All()),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace Brennik::Tolvik
