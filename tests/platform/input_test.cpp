/*
 * Feeds touches and a key to the player's input and compares, as one string, what it announces per
 * poll. The fixture's handlers append a word for a shot event and the angle with two decimals, so
 * the string also keeps the order of the events. The tests feed first and then call Poll, which
 * runs frames before the update and hands over what was heard since the last poll.
 */
#include "engine/device/window.h"
#include "platform/input/local_player_input.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

class PlayerInputTest : public WorldTest {
protected:
    PlayerInputTest() {
        input.OnTapShoot.Add(this, [this] { heard += "tap "; });
        input.OnHoldShoot.Add(this, [this] { heard += "hold "; });
        input.OnReleaseShoot.Add(this, [this] { heard += "release "; });
        input.OnDeltaAngle.Add(this, [this](float angle) { heard += fmt::format("{:.2f}", angle); });
        input.Initialize();
    }

    // Taking the string also empties it, so a test can poll just to drop what a press caused.
    std::string Poll() {
        RunFrames();
        input.Update();
        return std::exchange(heard, {});
    }

    LocalPlayerInput input;
    std::string heard;
};

TEST_F(PlayerInputTest, TheLeftHalfShootsWhileTheRightHalfAims) {
    Input::Feed::Press(0, {100, 100});
    Input::Feed::Press(1, {900, 100});
    EXPECT_EQ(Poll(), "tap hold 0.00");
    // Another finger on the left while the first still holds adds no second tap. The finger on the
    // right goes 100 pixels down, and 100 x 0.0075 is 0.75.
    Input::Feed::Press(2, {200, 100});
    Input::Feed::Move(1, {900, 200});
    EXPECT_EQ(Poll(), "hold 0.75");
    Input::Feed::Move(0, {100, 150});
    EXPECT_EQ(Poll(), "0.00");
    Input::Feed::Lift(0);
    EXPECT_EQ(Poll(), "hold release 0.00");
}

TEST_F(PlayerInputTest, ALargeWindowTakesALongerDrag) {
    Screen::Resize(3840, 2160);
    Input::Feed::Press(0, {3000, 300});
    Poll();
    Input::Feed::Move(0, {3000, 600});
    EXPECT_EQ(Poll(), "0.75");
}

TEST_F(PlayerInputTest, ADragTurnsTheAimByTheSameShareOfTheWindowInAnyLargeWindowAndNoFasterInASmallOne) {
    // Up to the reference height of 720 a pixel turns the aim by 7.5 milliradians; above it, by less, in proportion.
    struct Case {
        int width;
        int height;
        float dragged;
        const char* turned;
    };
    for (const Case c : std::initializer_list<Case>{{480, 320, 100, "0.75"},
                                                    {960, 540, 100, "0.75"},
                                                    {1280, 719, 100, "0.75"},
                                                    {1280, 720, 100, "0.75"},
                                                    {1440, 1080, 150, "0.75"},
                                                    {2560, 1440, 100, "0.38"},
                                                    {5120, 2880, 400, "0.75"}}) {
        Screen::Resize(c.width, c.height);
        // Nine tenths of the width lies in the aiming half at any size. At 1440x1080 a drag of 150
        // pixels gives 150 x 0.0075 x 720 / 1080 = 0.75; at 2560x1440 one of 100 gives 0.375,
        // printed as 0.38.
        const Vec2 start(float(c.width) * 0.9f, float(c.height) * 0.1f);
        Input::Feed::Press(0, start);
        Poll();
        Input::Feed::Move(0, start + Vec2(0, c.dragged));
        EXPECT_EQ(Poll(), c.turned) << c.width << "x" << c.height;
        Input::Feed::Lift(0);
        Poll();
    }
}

TEST_F(PlayerInputTest, TheAimStopsWhenADragStraysOrIsCancelled) {
    Input::Feed::Press(0, {700, 100});
    Poll();
    Input::Feed::Move(0, {700, 200});
    EXPECT_EQ(Poll(), "0.75");
    // The finger crosses from the right half into the left, and the angle drops to zero although
    // the drag went on.
    Input::Feed::Move(0, {500, 300});
    EXPECT_EQ(Poll(), "0.00");
    Input::Feed::CancelAll();
    EXPECT_EQ(Poll(), "hold release 0.00");
    EXPECT_EQ(Poll(), "0.00");
}

TEST_F(PlayerInputTest, ATouchOnTheInterfaceIsNoShotButTheSpaceBarAlwaysIs) {
    Spawn("{components: {Canvas: {}}, children: {Cover: {components: {UITouchable: {}}}}}");
    RunFrames();
    Input::Feed::Press(0, {100, 100});
    EXPECT_EQ(Poll(), "0.00");
    Input::Feed::Lift(0);
    Poll();
    Input::Feed::KeyDown(Key::Space);
    EXPECT_EQ(Poll(), "tap hold 0.00");
}

}  // namespace
}  // namespace Brennik::Tolvik
