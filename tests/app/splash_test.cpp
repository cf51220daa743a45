#include "app/screens/splash.h"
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
