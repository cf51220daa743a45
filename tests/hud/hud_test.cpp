/*
 * Tries out the presenters and views that lie over a running duel, from pausing and help cards to
 * the result with its stars. Each test spawns the view it needs, calls a presenter or raises a
 * game event, and lets frames pass before it looks at images, labels and the time scale. Several
 * of them stop time, so a scale of 0 or 1 is often the evidence that something is open or closed.
 * Input goes through the device feed, as real touches would, and needs frames between pressing and
 * lifting.
 */
#include <gmock/gmock.h>

#include "common/event_hubs.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "hud/feedback/feedback.h"
#include "hud/feedback/feedback_player.h"
#include "hud/pause.h"
#include "hud/star_result_view.h"
#include "hud/teaching/help.h"
#include "hud/teaching/tutorial_overlay.h"
#include "hud/weapon_presentation.h"
#include "progression/records/player_records.h"
#include "support/world_test.h"
#include "weapons/definitions/weapon_item.h"

namespace Brennik::Tolvik {
namespace {

// The base is abstract, so a type without additions makes it possible to create one; the
// registration lets the spawned text below name it.
class PlainResultView final : public AbstractStarResultPresenterView {};
REGISTER(PlainResultView)

class HudTest : public WorldTest {
protected:
    // Press and lift each get frames of their own, so that the game sees a finger go down and then
    // up. A tap therefore moves the world on by four frames.
    static void Tap(Vec2 position = {10, 10}) {
        Input::Feed::Press(0, position);
        RunFrames(2);
        Input::Feed::Lift(0);
        RunFrames(2);
    }
    // Uses the place of the named object as the point on the screen, so the name must exist in the
    // HUD.
    void Tap(std::string_view button) { Tap(Vec2(hud->Find(button)->Position())); }

    Ref<Camera> camera = Spawn("{position: [0, 2, -12], components: {Camera: {}}}")->GetComponent<Camera>();
    Ref<Object> hud = Spawn("extends: ui/hud/hud");
};

TEST_F(HudTest, PausingStopsTimeOnceAndQuittingResumesBeforeTheTearDown) {
    GameplayPausePresenter pause;
    std::string story;
    pause.OnPaused.Add(this, [&] { story += "paused "; });
    pause.OnResumed.Add(this, [&] { story += "resumed "; });
    // Notes the time scale at the moment of quitting: 1 means that time was set going again first,
    // 0 would mean that the tear-down began while paused.
    pause.SetQuitAction([&] { story += fmt::format("quit at {}", int(Time::Scale())); });

    for (const char* button : {"Resume", "GiveUp"}) {
        pause.PauseGame();
        // The second call must neither report another pause nor need a second resume.
        pause.PauseGame();
        RunFrames(30);
        EXPECT_TRUE(pause.IsPaused());
        Tap(button);
        RunFrames(10);
        EXPECT_FALSE(pause.IsPaused());
    }
    // Each pass contributes a single "paused" despite its two calls, and giving up also reports
    // "resumed" before the quit action runs.
    EXPECT_EQ(story, "paused resumed paused resumed quit at 1");
}

TEST_F(HudTest, AHelpCardShowsOnceAndCannotBeClosedUnread) {
    const auto progress = std::make_shared<OnboardingProgressData>();
    GameplayHelpPresenter().SetProgress(progress);  // an earlier duel's, which must not count the card as seen
    GameplayHelpPresenter help;
    help.SetProgress(progress);
    // Setting the same progress twice must not make the presenter listen twice, or the fling below
    // would be counted as 2.
    help.SetProgress(progress);

    GameplayEvents::CharacterFling();
    EXPECT_EQ(progress->Hints().fling, 1);
    RunFrames(60);
    // Comes too early: the card ignores it, and time still stands after another 120 frames. Only
    // the later tap closes the card.
    Tap();
    RunFrames(120);
    EXPECT_EQ(Time::Scale(), 0);
    Tap();
    RunFrames(12);
    EXPECT_EQ(Time::Scale(), 1);

    // The progress now holds the fling as seen, so taking it over again brings no card for it,
    // while the first jump still stops time with its own.
    help.SetProgress(progress);
    GameplayEvents::CharacterFling();
    EXPECT_EQ(Time::Scale(), 1);
    GameplayEvents::CharacterJump();
    EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(HudTest, EveryTriggerOfTheOverlayMovesItsPicture) {
    using enum UITutorialMode;
    const Ref<Object> overlay = Spawn("extends: ui/hud/tutorial_overlay");
    GameplayTutorialPresenter presenter;
    // Each row holds the trigger that shows a picture, the one that hides it and the picture's
    // name. The last picture has no trigger of its own for hiding and goes with None.
    for (const auto [show, hide, name] : {std::tuple(ShowHandheld, HideHandheld, "Handheld"),
                                          {ShowAim, HideAim, "Aim"},
                                          {ShowShoot, HideShoot, "Shoot"},
                                          {ShowHints, HideHints, "Hints"},
                                          {ShowContinue, None, "Continue"}}) {
        presenter.Trigger(show);
        RunSeconds(2);
        EXPECT_TRUE(overlay->Find(name)->IsActive()) << name;
        presenter.Trigger(hide);
        RunSeconds(1);
        EXPECT_FALSE(overlay->Find(name)->IsActive()) << name;
    }
}

TEST_F(HudTest, TheCooldownRingFillsOverLongWaitsOnly) {
    GameplayFeedbackPresenter feedback;
    const Ref<Image> fill = hud->Find("Cooldown/Fill")->GetComponent<Image>();
    const Ref<Object> shooter = Spawn("{}");
    // A wait of 0.2 is too short to be worth a ring, so the fill isn't even enabled.
    feedback.TriggerCooldown(shooter, camera, 0.2f);
    EXPECT_FALSE(fill->IsEnabled());

    feedback.TriggerCooldown(shooter, camera, 2);
    RunSeconds(1);
    // One second of two gives a fill of one half; the tolerance covers the length of a frame.
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.03f);
    RunSeconds(1.5f);
    // At 2.5 seconds the wait has been over for half a second, and the ring has faded.
    EXPECT_NEAR(fill->Alpha(), 0, 0.01f);

    feedback.TriggerCooldown(shooter, camera, 2);
    // A new wait has to undo that fading at once, without a frame in between.
    EXPECT_EQ(fill->Alpha(), 1);
    feedback.SetCooldownVisibility(false);
    EXPECT_FALSE(fill->IsEnabled());
}

TEST_F(HudTest, TheDeathStarRisesAndLeavesByTheTopOfTheScreen) {
    const Ref<Object> player = Spawn("components: {GameplayFeedbackPlayer: {deathStarReference: effects/death_star}}");
    player->GetComponent<GameplayFeedbackPlayer>()->CollectDeathStar({3, 1, 0}, camera);
    // The star is spawned as a child of the player. The reference turns false once it is
    // destroyed, which the last check relies on.
    const Ref<Object> star = player->Child(0);
    RunSeconds(1);
    // Collected at height 1, the star has risen by 1 after the first second.
    EXPECT_NEAR(star->Position().y, 2, 0.02f);
    RunSeconds(0.95f);
    // The viewport ends at 1, so anything above that is over the top edge. The star must get there
    // before it is removed, or it would vanish in plain view.
    EXPECT_GT(camera->WorldToViewport(star->Position()).y, 1);
    RunSeconds(0.2f);
    EXPECT_FALSE(star);
}

TEST_F(HudTest, TheWeaponIsPresentedAtItsOwnSizeAndATapShortensThat) {
    const Ref<Object> view = Spawn("extends: ui/hud/weapon_presentation");
    GameplayWeaponPresenter presenter;
    presenter.SetWeapon(LoadAsset<WeaponItem>("weapons/items/revolver_gold"));
    const RoutineHandle presentation = Start(presenter.PresentWeaponSequence());
    RunSeconds(0.5f);
    EXPECT_EQ(view->Find("Name/Label")->GetComponent<Label>()->Text(), "Revolver");
    const Ref<Image> picture = view->Find("Weapon")->GetComponent<Image>();
    EXPECT_EQ(picture->GetBox().Size(), picture->GetSprite()->Size()) << "at its own size";
    Tap();
    // Without the tap the sequence would take longer than this; afterwards both the routine and
    // the picture must be done.
    RunSeconds(0.4f);
    EXPECT_FALSE(presentation.IsRunning());
    EXPECT_FALSE(view->Find("Weapon")->GetComponent<Image>()->IsEnabled());
}

TEST_F(HudTest, AResultLightsItsStarsAndCountsTheNewOnes) {
    const Ref<Object> screen = Spawn(R"(
extends: ui/hud/star_result
components:
  PlainResultView: {starGroup: Stars, pool: Pool, buttonQuit: Quit, buttonRetry: Retry, buttonStarbar: Starbar,
                    fieldStarsSession: NewStars, fieldStarsNumberSession: Counter})");
    const Ref<PlainResultView> view = screen->GetComponent<PlainResultView>();
    // The announced number is the final count, limited to the total, less the previous one; from
    // only sets where the lighting starts. In the second row to is 9 of 3, so 3 are lit, and 3
    // less 2 makes one new star although the view starts at 0.
    const struct {
        int total, previous, from, to, lit;
        std::string news;
    } cases[] = {
        {30, 4, 4, 7, 7, "3 new stars!"},
        {3, 2, 0, 9, 3, "One new star!"},
        {12, 5, 5, 5, 5, "No new stars"},
    };
    for (const auto& c : cases) {
        // The same view is rebuilt for each row, so going from 30 stars to 3 must leave no old
        // images behind; the count below would notice them.
        view->Rebuild(c.total);
        view->SetCollectedStars(c.from);
        const RoutineHandle reveal = Start(view->UnlockStarsSequence(c.previous, c.from, c.to));
        ASSERT_TRUE(RunUntil([&] { return !reveal.IsRunning(); }));

        const auto stars = screen->Find("Stars")->GetAllInChildren<Image>();
        // Stops here if the number differs, since the loop indexes the images up to the total.
        ASSERT_EQ(int(stars.size()), c.total);
        const Rect area = Box::Of(*screen->Find("StarArea")).ScreenRect();
        for (int i = 0; i < c.total; ++i) {
            EXPECT_EQ(stars[i]->Alpha() > 0.99f, i < c.lit) << i << " of " << c.total;
            EXPECT_TRUE(area.Contains(Vec2(stars[i]->Owner()->Position()))) << i << " of " << c.total;
        }
        EXPECT_EQ(screen->Find("NewStars")->GetComponent<Label>()->Text(), c.news);
        // Only the end is compared, because markup precedes the numbers: the first row has to end
        // in ">7/30".
        EXPECT_THAT(screen->Find("Counter")->GetComponent<Label>()->Text(),
                    testing::EndsWith(fmt::format(">{}/{}", c.lit, c.total)));
    }
}

}  // namespace
}  // namespace Brennik::Tolvik
