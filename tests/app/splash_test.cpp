#include "app/screens/splash.h"
#include "engine/canvas/group.h"
#include "framework/scenes/scene_helper.h"
#include "hud/feedback/feedback.h"
#include "support/world_test.h"
#include "ui/covers/transition.h"

namespace Brennik::Tolvik {

namespace {

class Splash : public WorldTest {
protected:
    /// The splash's steps run one after another at boot, so a step that never ends, or throws, stops the game there.
    void ExpectEachStepEndsOnTheNextFrame(CustomSplashPresenter& presenter) {
        for (auto step : {&CustomSplashPresenter::PlayBrennikLogoSequence, &CustomSplashPresenter::ShowSponklerLogo,
                          &CustomSplashPresenter::HideSponklerLogo}) {
            const RoutineHandle running = Start((presenter.*step)());
            EXPECT_TRUE(running.IsRunning());
            RunFrames(1);
            EXPECT_FALSE(running.IsRunning());
        }
    }
};

}  // namespace

TEST_F(Splash, ItsStepsEndOnTheNextFrameWithoutAView) {
    CustomSplashPresenter presenter;
    EXPECT_TRUE(HasLogged("no view for Brennik::Tolvik::CustomSplashPresenter\n"));
    ExpectEachStepEndsOnTheNextFrame(presenter);
}

TEST_F(Splash, ItsStepsEndOnTheNextFrameWithoutTheirWidgets) {
    Spawn("components: {CustomSplashPresenterView: ~}");
    CustomSplashPresenter presenter;
    EXPECT_FALSE(HasLogged("no view for"));
    ExpectEachStepEndsOnTheNextFrame(presenter);
}

TEST_F(Splash, TheGameLogoStaysWhileTheInterfaceLoadsAndGoesSoonAfter) {
    const auto alpha = [](std::string_view logo) {
        const Ref<Object> widget = Scenes::FindObject(logo);
        return widget ? widget->GetComponent<Group>()->Alpha() : 0.0f;
    };
    Scenes::Load("BootLoader");
    ASSERT_TRUE(RunUntil([&] { return alpha("Studio") == 1; }));
    const float studio = Time::RealNow();
    ASSERT_TRUE(RunUntil([] { return Helpers::SceneHelper::IsLoaded("Application-UI"); }));
    const float loaded = Time::RealNow();
    EXPECT_EQ(alpha("Game"), 1);
    ASSERT_TRUE(RunUntil([] { return !Helpers::SceneHelper::IsLoaded("Splash"); }));
    const float ended = Time::RealNow();

    // Each logo stays 3 s; the studio's fades out, the loading screen fades in and a scene loads in 0.1 s each.
    EXPECT_NEAR(loaded - studio, 6.3f, 0.1f);
    // The loading screen lingers 1 s and fades out, then the game's logo and the splash fade, 0.1 s each.
    EXPECT_NEAR(ended - loaded, 1.3f, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return HasLogged("Load time: "); }, 1));
    EXPECT_NEAR(Time::RealNow(), ended, 0.05f);
}

TEST_F(Splash, AMissingViewIsReportedUnderThePresentersOwnName) {
    {
        LoadingPresenter loading;
    }
    {
        TransitionPresenter transition;
    }
    {
        GameplayFeedbackPresenter feedback;
    }
    for (const char* name : {"LoadingPresenter", "TransitionPresenter", "GameplayFeedbackPresenter"}) {
        EXPECT_TRUE(HasLogged(fmt::format("no view for Brennik::Tolvik::{}\n", name))) << name;
    }
}

}  // namespace Brennik::Tolvik
