/*
 * Drives the dialogue layer through its service and looks at the result from outside: handles,
 * texts in the object tree, screen rectangles and what the probe reads. Each test shows hints or
 * speech bubbles, runs frames or seconds of game time, and then checks what is still there. Shown
 * items are found under one spawned root, while handles tell whether a particular showing lives
 * on. The service comes from the locator, so the root has to be spawned before it is asked for.
 * Ends reported by bubbles add up in one shared counter.
 */
#include "hud/dialogue/dialogue.h"

#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/core/probe.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "platform/localization/game_localization.h"
#include "progression/campaign/level_asset.h"
#include "support/world_test.h"
#include "ui/dialogue/dialogue_events.h"
#include "ui/dialogue/speech/continue_hint.h"
#include "ui/dialogue/speech/insult.h"

namespace Brennik::Tolvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Layout = AbstractHint::Type;
using Space = AbstractHint::TargetSpace;

// The members are built in the order of their declaration, and that order matters: the root must
// stand before the locator is asked, or the tests would talk to another service than the one under
// the root.
class DialogueTest : public WorldTest {
protected:
    // The doubled braces are fmt's escapes for single ones. With x 6 and yaw -90 the text reads
    // position [6, 0, 0] and rotation [0, -90, 0].
    static Ref<Object> Speaker(float x, float yaw = 90) {
        return Spawn(fmt::format("{{position: [{}, 0, 0], rotation: [0, {}, 0], components: {{DialogueTarget: {{}}}}}}",
                                 x, yaw));
    }
    // The end of each bubble made here is counted in callbacks, so a test that checks the count
    // has to allow for all of its own calls.
    DialogueHandle Say(Ref<Object> speaker, const std::string& words, bool stay = false) {
        return service->Insult(speaker->GetComponent<IDialogueTarget>(), words, Color::Red, stay,
                               {this, [this] { ++callbacks; }});
    }
    /// Two bubbles, a short and then a long one, that mustn't cover each other.
    void ExpectAStackOfTwo(Ref<Object> speaker);
    // The offset of 50 is in canvas units, so on the screen it amounts to 50 times the canvas
    // scale.
    HintHandle PointAt(Ref<Object> target, const std::string& words, float autoHide = 0) {
        return service->Hint(Layout::DownOverRight, Space::Canvas, target, {0, 50, 0}, words, autoHide);
    }
    /// The texts of the items of this kind that are lent out.
    template <class Item>
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        // Hidden items remain under the root, waiting to be used again, so visibility decides
        // which ones count; without that check, texts of earlier showings would turn up.
        for (const Ref<Item>& item : root->GetAllInChildren<Item>()) {
            if (item->IsVisible()) texts.push_back(item->template GetInChildren<Label>()->VisibleText());
        }
        return texts;
    }

    Ref<Object> camera = Spawn("{position: [0, 2, -12], components: {Camera: {}}}");
    Ref<Object> root = Spawn("extends: ui/dialogue/dialogue");
    Ref<IDialogueService> service = DialogueLocator::Service();
    Ref<Object> target = Spawn("position: [400, 300, 0]");
    int callbacks = 0;
};

TEST_F(DialogueTest, AHintFollowsItsTargetAndGoesWithIt) {
    // The target moves after the hint was made, so the position checked below can only come from
    // following it: x 500, and y 200 plus the scaled offset.
    const HintHandle hint = PointAt(target, "Here");
    target->SetPosition({500, 200, 0});
    RunFrames(2);
    const Vec3 at = root->GetInChildren<AbstractHint>()->Owner()->Position();
    EXPECT_NEAR(at.x, 500, 0.01f);
    EXPECT_NEAR(at.y, 200 + 50 * Canvas::ScaleFactor(), 0.01f);

    Destroy(target);
    RunFrames(2);
    // The handle outlives its hint and then simply reports it as not visible.
    EXPECT_FALSE(hint.IsVisible());
    // A value outside the known layouts must still yield a handle that can be asked, with nothing
    // shown.
    EXPECT_FALSE(service->Hint(Layout(3), Space::Canvas, root, {}, "No such layout").IsVisible());
}

TEST_F(DialogueTest, AHintIsSeenOnlyWhileWhatItPointsAtIsAndWhileItHasRoomOnTheScreen) {
    // The window is 800 wide, so it reaches 400 to either side of its middle. A tile 100 wide that
    // is moved by 500 lies wholly outside the mask, though still in the tree.
    const Ref<Object> tile = Spawn(R"(extends: ui/kit/canvas
children:
  Window:
    components: {Box: {size: [800, 400]}, Mask: {}}
    children: {Tile: {components: {Box: {size: 100}}}})")
                                 ->Find("Window/Tile");
    // Counts drawn texts instead of asking the handle, since the two differ here: a hint can be
    // alive and yet not drawn.
    const auto seen = [] { return std::ranges::count(Probe::Take().texts, "Here") == 1; };
    const HintHandle hint = PointAt(tile, "Here");
    RunFrames(2);
    EXPECT_TRUE(seen());
    for (const float x : {-500.f, 500.f}) {  // scrolled out of its window on either side
        Box::Of(*tile).SetPosition({x, 0});
        RunFrames(2);
        EXPECT_FALSE(seen()) << x;
        // Being out of sight must not end the hint; otherwise it couldn't come back when the tile
        // returns to the middle.
        EXPECT_TRUE(hint.IsVisible()) << x;
    }
    Box::Of(*tile).SetPosition({0, 0});
    RunFrames(2);
    EXPECT_TRUE(seen());

    // Off the screen, even where the bubble would fit on it, or so near its edge that the bubble can't slide far enough
    // to stay on it.
    const HintHandle left = service->Hint(Layout::DownOverLeft, Space::Canvas, target, {}, "Left");
    for (const auto& [at, shows] : {std::pair(Vec2(-10, 300), false),
                                    {Vec2(5, 300), false},
                                    {Vec2(400, -10), false},  // below the bottom edge, with the bubble above it
                                    {Vec2(400, 300), true}}) {
        target->SetPosition({at, 0});
        RunFrames(2);
        EXPECT_EQ(std::ranges::count(Probe::Take().texts, "Left"), shows ? 1 : 0) << at.x << " " << at.y;
    }
    // All four places used the same hint, so the last one also shows that it recovers from being
    // suppressed.
    EXPECT_TRUE(left.IsVisible());
}

TEST_F(DialogueTest, APauseHoldsAHintAndAnOldHandleLeavesTheNextBorrowerAlone) {
    // Hides by itself after one second of game time. The 120 frames at scale 0 don't count towards
    // it, while the 1.1 seconds afterwards do.
    const HintHandle old = PointAt(target, "Old", 1);
    Time::SetScale(0);
    RunFrames(120);
    EXPECT_TRUE(old.IsVisible());
    Time::SetScale(1);
    RunSeconds(1.1f);

    PointAt(target, "One");
    PointAt(target, "Two");
    // This handle's showing is over, and its item may by now carry one of the new texts. Hiding
    // through it must have no effect on them, so both are still expected, in whichever order the
    // pool holds them.
    old.Hide();
    EXPECT_THAT(Texts<AbstractHint>(), testing::UnorderedElementsAre("One", "Two"));
}

TEST_F(DialogueTest, AWideHintSlidesOrWrapsOntoTheScreen) {
    // Over its arrow it slides sideways; beside it, it can only grow narrower.
    const float width = Screen::Size().x;
    // Each x leaves too little room on the side to which the bubble extends: 90 or 300 from the
    // right edge, and 300 from the left edge for the layout that reaches that way.
    for (const auto [layout, x] : {std::pair(Layout::DownOverRight, width - 90),
                                   {Layout::LeftUnder, width - 300},
                                   {Layout::LeftOver, width - 300},
                                   {Layout::RightOver, 300.f}}) {
        target->SetPosition({x, 300, 0});
        const HintHandle hint =
            service->Hint(layout, Space::Canvas, target, {}, "A rather long line of helpful advice");
        RunFrames(3);
        // Measures the bubble and not the hint's own object, because that one sits at the target
        // while the bubble is what gets shifted or narrowed.
        const Rect rect = Box::Of(*root->GetInChildren<AbstractHint>()->Owner()->Find("Bubble")).ScreenRect();
        EXPECT_GE(rect.min.x, 0) << NameOf(layout);
        EXPECT_LE(rect.max.x, Screen::Size().x) << NameOf(layout);
        // A hint without room is not drawn at all, so the rectangle alone could pass with nothing
        // on the screen. The text has to be there as well.
        EXPECT_THAT(Probe::Take().texts, testing::Contains(HasSubstr("helpful"))) << NameOf(layout);
        // Gives the item back before the next layout, so that the search under the root doesn't
        // meet two lent hints.
        hint.Hide();
    }
}

TEST_F(DialogueTest, AClearedScoreReturnsToItsPoolAtRest) {
    service->Hint(Layout::Popup, Vec3(0), "+100");
    // Kept across the clearing: the pooled item isn't destroyed, so the same container can be
    // checked afterwards.
    const Ref<Object> container = root->GetInChildren<HintPopup>()->Owner()->Find("Container");
    RunSeconds(0.3f);
    EXPECT_GT(container->LocalPosition().y, 10);
    service->ClearHints();
    // Time goes on after the clearing to catch a rise that is still running. It would move the
    // container away from 0 again, and the next borrower would start too high.
    RunSeconds(0.3f);
    EXPECT_EQ(container->LocalPosition().y, 0);
}

TEST_F(DialogueTest, QueuedHintsOutliveAClearingButNotTheirTargets) {
    const Ref<Object> doomed = Spawn("{}");
    service->QueueHint(Layout::DownOverLeft, Space::Canvas, doomed, {}, "Gone");
    service->QueueHint(Layout::DownOverLeft, Space::Canvas, target, {}, "Kept");
    // Nothing queued is on show yet, and the queue is not part of what a clearing removes. The
    // hint for the destroyed object is dropped on its own account.
    service->ClearHints();
    Destroy(doomed);
    RunFrames();
    EXPECT_THAT(Texts<AbstractHint>(), IsEmpty());
    service->ShowQueuedHints();
    // No frame runs in between, so the queued hints have to appear within the call itself.
    EXPECT_THAT(Texts<AbstractHint>(), ElementsAre("Kept"));
}

TEST_F(DialogueTest, ABubbleLeavesWhenItHasBeenReadUnlessItStays) {
    const DialogueHandle passing = Say(Speaker(0), "Sweet!");
    const DialogueHandle staying = Say(Speaker(0), "Well?", true);
    // Hiding a fresh bubble doesn't cut its reading time short: this one is still running after
    // 1.75 seconds and is over by 2.
    passing.Hide();
    RunSeconds(1.75f);
    EXPECT_TRUE(passing.IsRunning());
    RunSeconds(0.25f);
    EXPECT_FALSE(passing.IsRunning());
    RunSeconds(5);
    // Seven seconds in, the staying bubble is still up, as only its handle ends it. Bubbles show
    // their words in capitals, hence the changed text.
    EXPECT_THAT(Texts<Insult>(), ElementsAre("WELL?"));
    staying.Hide();
    RunSeconds(0.6f);
    // One call for each bubble, whether it ran out or was told to go.
    EXPECT_EQ(callbacks, 2);

    // The duration doesn't grow in proportion: with both arguments ten times as large it is only
    // three times as long.
    EXPECT_FLOAT_EQ(Insult::CalculateSubtitleDuration(10, 2), 1);
    EXPECT_FLOAT_EQ(Insult::CalculateSubtitleDuration(100, 20), 3);
}

TEST_F(DialogueTest, BubblesStayInTheSafeRectangleWhicheverWayTheyGrow) {
    // The side margin is taken from the height of the screen, not its width. A height of 1080
    // would give 216, and with the tolerance for the tilt the left edge would have to lie beyond
    // 213.
    const float margin = std::floor(0.2f * Screen::Size().y);
    // Both sides of the view with both facings, so that a bubble is tried growing towards the
    // nearer edge as well as away from it.
    for (const auto [x, yaw] : {std::pair(6.f, 90.f), {-6.f, 90.f}, {6.f, -90.f}, {-6.f, -90.f}}) {
        Say(Speaker(x, yaw), "This town is not big enough for the two of us, so I shall have to ask you to leave");
        RunSeconds(0.7f);
        const Rect rect = Box::Of(*root->GetInChildren<Insult>()->Owner()->Find("Bubble")).ScreenRect();
        EXPECT_GT(rect.min.x, margin - 3) << x << ' ' << yaw;  // the tilt adds a little
        EXPECT_LT(rect.max.x, Screen::Size().x - margin + 3) << x << ' ' << yaw;
        service->ClearHints();
    }
    // One call per pass. No frame follows the last clearing, so ending a bubble that way has to
    // call back at once.
    EXPECT_EQ(callbacks, 4);
}

TEST_F(DialogueTest, AnOlderBubbleRisesClearOfATallerNewOneAndTheStackStaysOnTheScreen) {
    for (const float height : {0.f, 6.f}) {  // the second speaker's head is at the top of the screen
        // The bubbles of the previous pass were told to stay, so they have to be cleared or they
        // would join the new stack.
        service->ClearHints();
        ExpectAStackOfTwo(Spawn(fmt::format(
            "{{position: [0, {}, 0], rotation: [0, 90, 0], components: {{DialogueTarget: {{}}}}}}", height)));
    }
}

void DialogueTest::ExpectAStackOfTwo(Ref<Object> speaker) {
    // Both stay, so neither can run out while the stack is settling and being measured.
    Say(speaker, "Now for the loud part.", true);
    Say(speaker, "Whoa, I'm still jiggling! The gun needs a moment between shots, and then some more of it.", true);
    RunSeconds(0.5f);
    Ref<Object> older, newer;
    for (const Ref<Insult>& item : root->GetAllInChildren<Insult>()) {
        // On the second pass the root may also hold hidden items from the first one.
        if (!item->IsVisible()) continue;
        const bool first = item->GetInChildren<Label>()->VisibleText() == "NOW FOR THE LOUD PART.";
        (first ? older : newer) = item->Owner()->Find("Bubble");
    }
    // Guards the dereferences below. As this is a helper, a failure leaves only the helper, and
    // the calling test goes on.
    ASSERT_TRUE(older && newer);
    // Heights are in canvas units and positions in those of the screen, so the scale has to be
    // applied before they are compared.
    const float newerHeight = Box::Of(*newer).Height() * Canvas::ScaleFactor();
    EXPECT_GT(newerHeight, Box::Of(*older).Height() * Canvas::ScaleFactor() * 1.3f);  // two lines against one
    // If the newer bubble is 100 high and placed at 300, the older one must be placed at 400 or
    // above.
    EXPECT_GE(older->Position().y - newer->Position().y, newerHeight);
    EXPECT_LE(Box::Of(*older).ScreenRect().max.y, Screen::Size().y + 3);  // the tilt adds a little
}

TEST_F(DialogueTest, ABubbleEndsWithItsSpeakerOrItsCamera) {
    const Ref<Object> speaker = Speaker(0);
    const DialogueHandle shown = Say(speaker, "Now", true);
    const DialogueHandle delayed =
        service->InsultWithDelay(speaker->GetComponent<IDialogueTarget>(), "Later", Color::Red, 1, true);
    const DialogueHandle other = Say(Speaker(1), "Me too", true);
    Destroy(speaker);
    // Longer than the delay of 1, so the second insult would have appeared by now if its speaker's
    // end hadn't cancelled it.
    RunSeconds(1.2f);
    // False only if all three are: the shown bubble is gone, and the delayed one neither appeared
    // nor is still waiting.
    EXPECT_FALSE(shown.IsVisible() || delayed.IsVisible() || delayed.Delayed());
    EXPECT_TRUE(other.IsVisible());
    // The remaining bubble was told to stay and its speaker still exists, so only the loss of the
    // camera can end it.
    Destroy(camera);
    RunFrames(2);
    EXPECT_FALSE(other.IsVisible());
}

TEST_F(DialogueTest, ThePromptShowsOnceInTheCurrentLanguageAndSurvivesAClearing) {
    constexpr auto Key = DialogueEvents::Key::TapToContiue;
    DialogueEvents::TriggerHint(Key, true);
    // Asking again while the prompt is up must not add a second one; the single text expected
    // below covers this and the clearing together.
    DialogueEvents::TriggerHint(Key, true);
    service->ClearHints();
    EXPECT_THAT(Texts<ContinueHint>(), ElementsAre("Click to continue"));
    DialogueEvents::ForceStopHint(Key);
    EXPECT_THAT(Texts<ContinueHint>(), IsEmpty());

    GameLocalization::SetLanguage("de");
    // With game time stopped, the prompt still has to leave within the 60 frames below, so its way
    // out can't depend on the time scale.
    Time::SetScale(0);
    DialogueEvents::TriggerHint(Key, true);
    EXPECT_THAT(Texts<ContinueHint>(), ElementsAre(HasSubstr("Klicken")));
    DialogueEvents::TriggerHint(Key, false);
    RunFrames(60);
    EXPECT_THAT(Texts<ContinueHint>(), IsEmpty());
}

TEST_F(DialogueTest, AStandInGivesWayAndTheStubTakesOverAtTheEnd) {
    const Ref<Object> late = Spawn("extends: ui/dialogue/stand_in");
    RunFrames();
    EXPECT_FALSE(late);
    EXPECT_TRUE(DialogueLocator::Service() == service);

    Destroy(root);
    RunFrames();
    // With the root gone the locator still has something to return, so callers can go on asking
    // for the service.
    EXPECT_TRUE(DialogueLocator::Service().As<DialogueStub>());

    const Ref<Object> early = Spawn("extends: ui/dialogue/stand_in");
    EXPECT_TRUE(DialogueLocator::Service().As<Dialogue>());
    Spawn("extends: ui/dialogue/dialogue");
    RunFrames();
    EXPECT_FALSE(early);
}

TEST_F(DialogueTest, TheStarBarCountsDownOnlyOnceTheHourglassIsCollected) {
    const Ref<SponklerLevelAsset> level = LoadAsset<SponklerLevelAsset>("campaign/level_02");
    const auto timer = std::ranges::find(level->Unlocks(), UnlockableType::Timer,
                                         [](const auto& entry) { return entry.asset->GetUnlockableType(); });
    // Has to come before the uses of timer below, which read the entry it points to.
    ASSERT_NE(timer, level->Unlocks().end());
    // The round brackets ask for TotalStars copies of one anchor, so that each star has a place to
    // point at.
    const std::vector<HintAnchor> items(level->TotalStars(), {target, {45, 45}});
    const int64_t deadline = WallClock::Now() + WallClock::TicksPerHour;

    // One star short of the hourglass: the deadline is passed in, but no countdown may show.
    service->StarBarHints(items, *level, timer->stars - 1, deadline, root);
    EXPECT_THAT(Texts<AbstractHint>(), testing::Not(testing::Contains(HasSubstr("00:"))));
    service->ClearHints();

    service->StarBarHints(items, *level, timer->stars, deadline, root);
    RunSeconds(2.5f);
    // An hour less 2.5 seconds leaves 59 minutes and 57.5 seconds, shown without the fraction. The
    // first bar's hints were cleared, so both matches belong to this one.
    EXPECT_THAT(Texts<AbstractHint>(), testing::Contains(HasSubstr("00:59:57")).Times(2));
    EXPECT_THAT(Texts<AbstractHint>(), testing::Contains(HasSubstr("Next reward")));
}

}  // namespace
}  // namespace Brennik::Tolvik
