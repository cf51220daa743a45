/*
 * Runs routines through the frames of a test world: sequences, waits for input, countdowns,
 * running values and scene loads. Start hands a routine to the world, and RunFrames, RunSeconds or
 * RunUntil then moves it on, so what a test expects depends on how far it has let time run. The
 * callbacks write to locals of the test, which must outlive the routine.
 */
#include <gmock/gmock.h>

#include "engine/device/input.h"
#include "engine/scene/content.h"
#include "framework/routines/countdown_timer.h"
#include "framework/routines/sequence.h"
#include "framework/routines/value_sequence.h"
#include "framework/routines/yielders.h"
#include "framework/scenes/scene_helper.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

using testing::ElementsAre;
using Flows = WorldTest;
namespace SceneHelper = Helpers::SceneHelper;

TEST_F(Flows, ASequenceOutlivesItsBuilderAndWaitsOnlyWhereItMust) {
    std::string steps;
    Start(SequenceBuilder()
              .WaitForCondition([] { return true; })
              .Callback([&] { steps += "a"; })
              .Wait(0.5f)
              .Callback([&] { steps += "b"; })
              .Build()
              .Process());
    // Start runs the sequence up to its first real wait: a condition that already holds costs no
    // frame, so "a" is there before time moves.
    EXPECT_EQ(steps, "a");
    RunSeconds(0.6f);
    EXPECT_EQ(steps, "ab");
}

TEST_F(Flows, AHeldPressDoesNotEndTheWaitForInput) {
    Input::Feed::Press(0, {5, 5});
    // The frame makes the press an old one by the time the wait starts.
    RunFrames();
    const RoutineHandle wait = Start(Yielders::WaitForAnyInput());
    RunFrames(3);
    Input::Feed::Lift(0);
    RunFrames(3);
    EXPECT_TRUE(wait.IsRunning());
    Input::Feed::Press(0, {5, 5});
    RunFrames(2);
    EXPECT_FALSE(wait.IsRunning());
}

TEST_F(Flows, ACountdownTicksEachSecond) {
    std::vector<float> ticks;
    const auto timer = Object::Create("Timer")->AddComponent<CountdownTimer>();
    timer->StartCountdown(2.5f, [&](float remaining) { ticks.push_back(remaining); }, [&] { ticks.push_back(0); });
    RunSeconds(2.9f);
    // The steps are whole seconds: 2.5 at the start, 1.5 after one, 0.5 after two. The end comes
    // between 2.9 and 3.1 seconds, not at 2.5.
    EXPECT_THAT(ticks, ElementsAre(2.5f, 1.5f, 0.5f));
    RunSeconds(0.2f);
    EXPECT_EQ(ticks.back(), 0);
}

TEST_F(Flows, AValueRunsThroughAPauseAndEndsOnItsTarget) {
    Time::SetScale(0);
    RunFrames();
    std::vector<int> values;
    // The curve ends at 0.7, which takes 3 no further than 2.1, so the last 3 must come from the
    // run setting its target itself.
    Start(IntSequence(Curve::Linear(0, 0, 1, 0.7f)).Run(0, 3, 0.5f, [&](int value) {
        if (values.empty() || values.back() != value) values.push_back(value);
    }));
    RunFrames(35);
    EXPECT_THAT(values, ElementsAre(0, 1, 2, 3));
}

TEST_F(Flows, ScenesShareTheProgressAndABrokenOneEndsItsLoad) {
    Content::AddText("scenes/First", "children: {A: {}}");
    Content::AddText("scenes/Second", "children: {B: {}}");
    Time::SetScale(0);
    std::vector<float> progress;
    RoutineHandle load =
        Start(SceneHelper::LoadScenes({"First", "Second"}, [&](float value) { progress.push_back(value); }));
    RunFrames(3);
    EXPECT_FALSE(SceneHelper::IsLoaded("First"));
    ASSERT_TRUE(RunUntil([&] { return !load.IsRunning(); }));
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    // Two scenes share the range, so the first one ends at 0.5; values in between are allowed.
    EXPECT_THAT(progress, testing::IsSupersetOf({0.5f, 1.0f}));

    load = Start(SceneHelper::UnloadScene("First"));
    ASSERT_TRUE(RunUntil([&] { return !load.IsRunning(); }));
    EXPECT_FALSE(Scenes::FindObject("A"));

    load = Start(SceneHelper::LoadScene("Nowhere"));
    ASSERT_TRUE(RunUntil([&] { return !load.IsRunning(); }));
    EXPECT_EQ(TakeFailures().size(), 1u);
}

TEST_F(Flows, ASceneStartedAloneLoadsItsCompanions) {
    Content::AddText("scenes/Alone", "children: {Runner: {components: {StandaloneBootRunner: {scenes: [Companion]}}}}");
    Content::AddText("scenes/Companion", "children: {}");
    Scenes::ReplaceAll("Alone");
    EXPECT_TRUE(RunUntil([] { return SceneHelper::IsLoaded("Companion"); }));
}

}  // namespace

}  // namespace Brennik::Tolvik
