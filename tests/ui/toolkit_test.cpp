/*
 * Tests the interface's building blocks by what a player would see or press. The tests write small
 * objects as YAML or take the game's own templates, step frames by hand, and then compare
 * positions, scales, texts or visibility. Those for particles share a fixture that spawns the
 * overlay, and reach it through UIParticleEvents.
 */
#include <set>

#include "engine/canvas/button.h"
#include "engine/core/time.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "engine/render/particles/particle_system.h"
#include "support/world_test.h"
#include "ui/buttons/button_action.h"
#include "ui/covers/loading_widget.h"
#include "ui/motion/idle_effects.h"
#include "ui/motion/widget_animation.h"
#include "ui/particles/effects_view.h"
#include "ui/particles/particle_events.h"
#include "ui/views/presenter_view.h"
#include "ui/widgets/scroller.h"
#include "ui/widgets/swappable.h"

namespace Brennik::Tolvik {

namespace {

class ToolkitTest : public WorldTest {
protected:
    /// An object written in place, on a canvas.
    static Ref<Object> Place(std::string_view yaml) {
        // Doubled braces come out single, so the text becomes a child named It of a canvas, and
        // Child(0) takes it back.
        return Spawn(fmt::format("{{extends: ui/kit/canvas, children: {{It: {}}}}}", yaml))->Child(0);
    }
};

class KeyPresenter final : public AbstractPresenter<EmptyPresenterView, GameplayActions> {
public:
    KeyPresenter() { QuickAttachView(); }
    void OnPresenterBroadcast(GameplayActions key) override { keys.push_back(key); }

    std::vector<GameplayActions> keys;
};

TEST_F(ToolkitTest, AViewFadesInDuringAPauseAndOnlyThenTakesKeys) {
    const Ref<Button> button = Place(R"({components: {EmptyPresenterView: {}}, children: {
        Quit: {extends: ui/kit/button, components: {GameplayButtonAction: {key: Quit}}}}})")
                                   ->GetInChildren<Button>();
    KeyPresenter presenter;
    // With the time scale at 0, the fade has to run on time that the scale doesn't touch.
    Time::SetScale(0);
    const RoutineHandle fade = Start(presenter.ShowSequence());
    RunFrames(3);
    EXPECT_FALSE(button->Answers());
    ASSERT_TRUE(RunUntil([&] { return !fade.IsRunning(); }, 0.2f));

    // The screen is 1280 by 720 here, so this presses at (640, 360), on the button in the middle.
    Input::Feed::Press(0, Screen::Size() / 2.0f);
    Input::Feed::Lift(0);
    RunFrames(3);
    EXPECT_EQ(presenter.keys, std::vector{GameplayActions::Quit});
}

TEST_F(ToolkitTest, OnlyAFreshPressSkipsAWait) {
    // This press is down before the wait begins, so neither holding nor lifting it may skip. Only
    // about half a second has gone by then, so the 2 seconds can't have ended the wait by
    // themselves.
    Input::Feed::Press(0, {10, 10});
    RunFrames();
    const RoutineHandle wait = Start(AbstractPresenterView::SkippableWait(2));
    RunSeconds(0.5f);
    Input::Feed::Lift(0);
    RunFrames(3);
    EXPECT_TRUE(wait.IsRunning());
    Input::Feed::Press(0, {10, 10});
    RunFrames(3);
    EXPECT_FALSE(wait.IsRunning());
}

TEST_F(ToolkitTest, AnimationsEnterLowestFirstAndEndAtRestThroughAResize) {
    const Ref<Object> widget = Place(R"({children: {
        Late: {components: {Box: {anchor: Top, size: 10, at: [0, -50]},
                            WidgetAnimationPosition: {sortOrder: 1, positionInModifier: [0, 100, 0]}}},
        Early: {components: {Box: {size: 10}, WidgetAnimationPosition: {positionInModifier: [0, 100, 0]}}}}})");
    const auto height = [&](const char* name) { return Box::Of(*widget->Find(name)).Position().y; };
    const WidgetAnimationGroup group(widget);
    group.Prepare(WidgetAnimationTransition::In);
    Start(group.Transition(WidgetAnimationTransition::In, 1, 1));
    RunSeconds(0.4f);
    // Early rests at 0 and starts 100 higher; below 50, it has gone more than half of its way.
    // Late, with the higher sortOrder, hasn't moved yet: it rests at -50 and waits at -50 + 100 =
    // 50.
    EXPECT_LT(height("Early"), 50);
    EXPECT_NEAR(height("Late"), 50, 0.01f);

    Screen::Resize(1024, 768);
    RunSeconds(1);
    EXPECT_NEAR(height("Early"), 0, 0.01f);
    EXPECT_NEAR(height("Late"), -50, 0.01f);
}

TEST_F(ToolkitTest, APulseAndAShakeStartAgainFromHowTheyWereMadeWheneverTheyAreEnabled) {
    const Ref<Object> shaken = Place("{position: [40, 30, 0], components: {UIShakeEffect: {strenght: 20}}}");
    const Ref<Object> pulsed = Place("{scale: 2, components: {UIScaleEffect: {strenght: 0.25}}}");
    for (int time = 0; time < 3; ++time) {
        RunSeconds(0.37f);
        EXPECT_NE(shaken->LocalPosition(), Vec3(40, 30, 0));
        // The pulse starts at 2 less a quarter of it, 1.5, so any other scale shows that it has
        // moved.
        EXPECT_NE(pulsed->LocalScale(), Vec3(1.5f));
        for (const Ref<Object>& it : {shaken, pulsed}) it->SetActive(false);
        RunFrames();
        // What has moved them since stands for nothing.
        shaken->SetLocalPosition({-5, 9, 0});
        pulsed->SetLocalScale(Vec3(3));
        for (const Ref<Object>& it : {shaken, pulsed}) it->SetActive(true);
        // No frame has run since the enabling, so that alone has to put both back.
        EXPECT_EQ(shaken->LocalPosition(), Vec3(40, 30, 0));
        EXPECT_EQ(pulsed->LocalScale(), Vec3(1.5f));
    }
}

TEST_F(ToolkitTest, WhatCallsForAttentionOnTheScreensTrembles) {
    for (const auto& [screen, shaken] :
         {std::pair{"ui/level/level_up", "Hourglass"}, std::pair{"ui/shop/gift_tile", "Floating/Picture"},
          std::pair{"ui/duel/medkit_offer", "Purchase"}}) {
        const Ref<Object> it = Place(fmt::format("{{extends: {}}}", screen))->Find(shaken);
        // A picture that stood still would leave one place here; one that trembles has to leave
        // more than 20 in 60 frames.
        std::set<std::pair<float, float>> places;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames();
            places.emplace(it->LocalPosition().x, it->LocalPosition().y);
        }
        EXPECT_GT(places.size(), 20) << screen;
    }
}

TEST_F(ToolkitTest, AScrollerStopsAtTheEndOfItsContent) {
    const Ref<Object> view = Place(R"({
        components: {Box: {size: [1000, 100]}, ScrollView: {content: Strip, horizontal: true}},
        children: {Strip: {components: {Box: {anchor: Left, size: [3000, 100]}}}}})");
    Scroller scroller(view->GetComponent<ScrollView>(), Curve::Linear(0, 0, 1, 1));
    // The strip is 3000 wide in a view of 1000, so it can move by 2000 at most. The 9000 asked for
    // is held to that, and the position goes negative as the strip moves left.
    Start(scroller.ScrollToPosition(9000));
    RunSeconds(0.4f);
    EXPECT_NEAR(scroller.Position().x, -1000, 200);
    RunSeconds(0.4f);
    EXPECT_NEAR(scroller.Position().x, -2000, 0.01f);
}

TEST_F(ToolkitTest, ASwappableCyclesThroughItsValidSources) {
    const Ref<Object> tile = Place("{components: {Label: {}, SwappableText: {context: .}}}");
    tile->GetComponent<SwappableText>()->SetSources({"", "one", "", "two"});
    tile->GetComponent<SwappableText>()->SetCycling(true);
    // The empty sources are passed over, so the turn is one, two and one again. Full alpha at each
    // check means that no fade is under way.
    for (const char* text : {"one", "two", "one"}) {
        EXPECT_EQ(tile->GetComponent<Label>()->Text(), text);
        EXPECT_EQ(tile->GetComponent<Label>()->Alpha(), 1);
        RunSeconds(3.3f);
    }
}

TEST_F(ToolkitTest, TheLoadingLogoShowsOnlyForALongLoad) {
    const Ref<Object> root = Place(R"({components: {UILoadingWidget: {group: Logo, progressText: Logo}},
                                       children: {Logo: {components: {Label: {}}}}})");
    const Ref<UILoadingWidget> widget = root->GetComponent<UILoadingWidget>();
    const auto report = [&](float progress, int frames) {
        for (int i = 0; i < frames; ++i) {
            widget->SetProgress(progress);
            RunFrames();
        }
    };
    report(0.5f, 10);
    report(1, 30);
    EXPECT_FALSE(widget->Visibility());

    report(0.562f, 130);
    EXPECT_TRUE(widget->Visibility());
    // The share is rounded up: 56.2 gives 57.
    EXPECT_EQ(root->GetInChildren<Label>()->Text(), "57%");
    report(1, 12);
    EXPECT_FALSE(widget->Visibility());
}

class ParticleOverlayTest : public ToolkitTest {
protected:
    bool IsPlaying(const char* path) const { return overlay->Find(path)->GetInChildren<ParticleSystem>()->IsPlaying(); }

    // Declared before `view`, whose initializer searches it.
    Ref<Object> overlay = Spawn("extends: ui/particles/overlay");
    Ref<UIEffectsPresenterView> view = overlay->GetInChildren<UIEffectsPresenterView>();
};

TEST_F(ParticleOverlayTest, AGroupTakesTurnsAndTheOverlayStaysForFiveSecondsAtMost) {
    // Each trigger plays the next member, and the turns begin with B, not A. No frame runs in this
    // loop, so the seconds below count from all three triggers alike: shown at 4.9, gone at 5.1.
    for (const char* member : {"StarbarDot/B", "StarbarDot/C", "StarbarDot/A"}) {
        EXPECT_FALSE(IsPlaying(member));
        UIParticleEvents::TriggerEffectAtPosition(UIParticleEffect::StarbarDot, {100, 100, 0});
        EXPECT_TRUE(IsPlaying(member));
    }
    RunSeconds(4.9f);
    EXPECT_TRUE(view->IsVisible());
    RunSeconds(0.2f);
    EXPECT_FALSE(view->IsVisible());
}

TEST_F(ParticleOverlayTest, ALoopFollowsItsElementUntilItIsPlayedElsewhereAndLastsUntilCleared) {
    const Ref<Object> coin = Place("{components: {Box: {anchor: TopLeft, size: 200}}}");
    const Ref<Object> sparkle = overlay->Find("StarbarCoins/Twinkle");
    UIParticleEvents::TriggerLoopingEffectFollowingTransform(UIParticleEffect::StarbarCoins, coin);
    // Moved after the effect has started, so a position taken once at the trigger would be wrong.
    Box::Of(*coin).SetPosition({300, -300});
    RunFrames(2);
    EXPECT_LT(glm::distance(Vec2(sparkle->Position()), Box::Of(*coin).ScreenRect().Center()), 0.5f);

    UIParticleEvents::TriggerLoopingEffectAtPosition(UIParticleEffect::StarbarCoins, {50, 60, 0});
    // Longer than the five seconds after which the overlay goes in the test above: a loop isn't
    // held to that limit.
    RunSeconds(8);
    EXPECT_LT(glm::distance(Vec2(sparkle->Position()), Vec2(50, 60)), 0.5f);
    EXPECT_TRUE(view->IsVisible());

    UIParticleEvents::ClearAllEffects();
    RunSeconds(1.1f);
    EXPECT_FALSE(view->IsVisible());
}

}  // namespace

}  // namespace Brennik::Tolvik
