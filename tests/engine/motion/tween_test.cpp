/*
 * Starts tweens on an object, steps the world in frames of 1/60 s and compares the object's local
 * transform with the expected path. Besides plain motion, the tests cover what happens when tweens
 * overlap, are killed, lose their object or run while time stands still.
 */
#include "engine/motion/tween.h"

#include "support/world_test.h"

namespace Brennik {
namespace {

class TweenTest : public WorldTest {
protected:
    Ref<Object> thing = Spawn("{position: [1, 2, 3], rotation: [0, 30, 0]}");
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutAJump) {
    for (const Ease ease : ValuesOf<Ease>()) {
        float last = 0;
        for (int i = 0; i <= 2000; ++i) {
            const float value = Eased(ease, float(i) / 2000);
            // Neighbouring samples are 1/2000 apart, so a step over 0.04 is a jump. With last
            // starting at 0, the first sample must also lie near 0.
            ASSERT_NEAR(value, last, 0.04f) << NameOf(ease) << " at " << i;
            last = value;
        }
        EXPECT_EQ(last, 1) << NameOf(ease);
    }
    EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1.05f);
}

TEST_F(TweenTest, DelaysThenGoesThereAndBackAndCallsBackOnce) {
    int calls = 0;
    TweenLocalY(thing, 4, 1).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++calls;
    });
    // Half a second per entry: the delay holds y at 2, one loop climbs to 4, the next returns to
    // 2, and the last entry shows that it stays there.
    for (const float y : {2, 3, 4, 3, 2, 2}) {
        RunFrames(30);
        EXPECT_NEAR(thing->LocalPosition().y, y, 1e-3);
    }
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, OnlyRealTimeRunsInAPauseAndAZeroDurationJumpFeedsTheNextTween) {
    Time::SetScale(0);
    TweenScale(thing, Vec3(5), 0.1f);
    TweenLocalY(thing, -10, 0).InRealTime();
    // Halfway from -10 to 0 is -5; a slide that started from the spawned y of 2 would be at 1.
    const Tween slide = TweenLocalY(thing, 0, 1).SetEase(Ease::Linear).InRealTime();
    bool awaited = false;
    // A coroutine reaches its captures through the lambda object, a temporary here, while the
    // routine waits for some sixty frames; hence WithCaptures.
    Start(WithCaptures([&]() -> Routine {
        co_await slide;
        awaited = true;
    }));
    RunFrames(30);
    EXPECT_NEAR(thing->LocalPosition().y, -5, 1e-3);
    EXPECT_EQ(thing->LocalScale(), Vec3(1));
    EXPECT_FALSE(awaited);
    RunFrames(31);
    EXPECT_TRUE(awaited);
}

TEST_F(TweenTest, NoCallbackAfterAKillOrADeath) {
    const Ref<Object> doomed = Spawn("{}");
    const auto fail = [] { ADD_FAILURE(); };
    TweenScale(thing, Vec3(2), 0.5f).OnComplete(fail);
    TweenScale(doomed, Vec3(2), 0.5f).OnComplete(fail);
    PunchScale(doomed, Vec3(1), 0.5f);
    RunFrames(5);
    KillTweens(thing);
    // Started after KillTweens, so it runs on. Its target lives, but the callback is tied to
    // doomed and must stay silent.
    TweenLocalY(thing, 0, 0.5f).OnComplete(doomed, fail);
    Destroy(doomed);
    RunSeconds(1);
    EXPECT_LT(thing->LocalScale().x, 1.5f);
}

TEST_F(TweenTest, OverlappingShakesAndPunchesEndExactlyAtRestWhereverThatHasMoved) {
    const Quat rotation = thing->LocalRotation();
    TweenLocalY(thing, 7, 0.4f);
    for (int i = 0; i < 6; ++i) {
        // Six rounds, four frames apart, overlap fully, as each shake lasts 30 frames. Meanwhile
        // the other tween moves the resting y from 2 to 7.
        ShakePosition(thing, 0.5f, {.strength = 8, .fadeOut = i % 2 == 0});
        PunchRotation(thing, {0, 0, 20}, 0.5f);
        const Tween punch = PunchScale(thing, Vec3(0.25f), 1);
        RunFrames(4);
        EXPECT_NE(thing->LocalPosition().x, 1);
        EXPECT_NE(thing->LocalScale().x, 1);
        // A punch killed halfway must take its offset with it, or the scale wouldn't return to
        // exactly 1.
        if (i == 3) punch.Kill();
    }
    RunSeconds(1.1f);
    EXPECT_EQ(thing->LocalPosition(), Vec3(1, 7, 3));
    EXPECT_EQ(thing->LocalRotation(), rotation);
    EXPECT_EQ(thing->LocalScale(), Vec3(1));
}

TEST_F(TweenTest, AShakenButtonEndsInItsPlaceWhenItsRowIsLaidOutMeanwhile) {
    const char* screen = R"(
components: {Canvas: {}}
children:
  Bar:
    components: {Row: {}}
    children: {First: {components: {Box: {size: [100, 50]}}}, Button: {components: {Box: {size: [100, 50]}}}})";
    // The calm copy goes through the same layout change without a shake, so it supplies the
    // expected place.
    const Ref<Object> shaken = Spawn(screen), calm = Spawn(screen);
    ShakePosition(shaken->Find("Button"), 0.5f, {.strength = 20});
    RunFrames(5);
    const Vec3 before = calm->Find("Button")->LocalPosition();
    for (const Ref<Object>& root : {shaken, calm}) root->Find("First")->SetActive(false);
    RunSeconds(1);
    EXPECT_NE(calm->Find("Button")->LocalPosition(), before);
    EXPECT_EQ(shaken->Find("Button")->LocalPosition(), calm->Find("Button")->LocalPosition());
}

}  // namespace
}  // namespace Brennik
