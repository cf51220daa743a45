/*
 * Plays whole skeet runs in the real scenes and checks what the state machine reports and pays
 * out. The fixture registers small missions by name, Begin builds a one-card level from a list of
 * them, loads the scenes and starts the run, and the other helpers drive it on with simulated
 * touches. The host's callbacks append words to one string, so a single comparison covers both
 * which callbacks came and in what order. Coins are compared with the balance that Begin notes
 * after crediting the earlier stars.
 */
#include "common/application_environment.h"
#include "engine/core/probe.h"
#include "engine/device/host.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "engine/scene/content.h"
#include "modes/skillshot/skeet_blackboard.h"
#include "progression/player_progress_stub.h"
#include "props/targets/spawn_target.h"
#include "stage/pose/pose_controllable.h"
#include "support/world_test.h"
#include "weapons/aim/aim_guide.h"

namespace Brennik::Tolvik {
namespace {

/// The real scenes with the test as their host, and missions that the clock decides.
class SkeetMode : public WorldTest {
protected:
    SkeetMode() {
        // Doubled braces are fmt's escape for single ones. The rules land inside the "with" map,
        // so "starless" becomes {extends: missions/kit/level, with: {title: First Clays, hud:
        // {targets: false}, failure: Time >= 1}}.
        const auto mission = [](std::string name, std::string_view rules) {
            Content::AddText(name, fmt::format("{{extends: missions/kit/level, with: {{title: First Clays, "
                                               "hud: {{targets: false}}, {}}}}}",
                                               rules));
        };
        mission("won", "success: Time >= 1, stars: [Time >= 1, Shots <= 0]");
        mission("half", "expires: Time >= 1, stars: [Time >= 1, Points >= 250]");
        mission("lost", "failure: Time >= 1, stars: [Time >= 1]");
        mission("starless", "failure: Time >= 1");
        // The failure also waits for the clock to reach 20, so after the second shot the run goes
        // on long enough to try further ones.
        mission("limited", "failure: Shots >= 2 and ActiveProjectiles == 0 and Time >= 20");
        ApplicationEnvironment::SetMode(EnvironmentMode::Full);
    }

    // Missions is a comma-separated list of names registered with Content; an empty string gives a
    // card without missions. The order below matters: the card has to exist before it can be
    // selected, and the earlier stars go to the selected card before the coins are noted.
    void Begin(GameMode mode, std::string_view missions, int starsBefore = 0) {
        Content::AddText("level", fmt::format("{{type: SponklerLevelAsset, modes: [{{type: SponklerMissionAsset, "
                                              "identifier: card, mode: {}, missionLevels: [{}]}}]}}",
                                              mode, missions));
        const auto level = LoadAsset<SponklerLevelAsset>("level");
        GameModesData& cards = progress.CurrentLevel()->GameModes();
        cards.UpdateGameMode("card", level->Modes().at(0)->Stars());
        cards.Select("card");
        cards.Selected()->CollectStars(starsBefore);
        coinsBefore = Coins();

        Scenes::Load("Audio");
        Scenes::Load("Skeet-UI");
        Scenes::SetActive(Scenes::Load("Skeet"));
        Instantiate(Template::Load("weapons/sounds/revolver"));
        machine = Scenes::Find<SkeetStateMachine>();
        const auto host = machine->Communication();
        // The callbacks are hooked up before Setup and Begin, so that nothing raised early in the
        // run is missed.
        host->OnProgress.Add(this, [this](auto) { events += "progress "; });
        host->OnRetry.Add(this, [this](auto) { events += "retry "; });
        host->OnEnd.Add(this, [this](auto) { events += "end"; });
        host->OnReward.Add(this, [this](GameResultData& result) {
            events += "reward ";
            reward = result;
        });
        machine->Setup(&progress, level, {}, WeaponSkin::Default, mode);
        host->Begin();
    }

    int Coins() { return progress.Consumable()->GetValue(ConsumableTypes::Coins); }
    // The whole text has to match; a longer text that merely contains it does not count.
    static bool Shows(const std::string& text) { return std::ranges::count(Probe::Take().texts, text) > 0; }

    // Has to return void, because ASSERT_TRUE returns from the function it stands in. On a timeout
    // the message names the state in which the run got stuck.
    void RunTo(std::string_view state) const {
        ASSERT_TRUE(RunUntil([&] { return machine->CurrentState()->Name() == state; }, 30))
            << "still in " << machine->CurrentState()->Name();
    }

    // Frames run between press and lift, so the game sees the finger down before it sees it gone.
    static void TapAt(Vec2 pixel) {
        Input::Feed::Press(0, pixel);
        RunFrames(2);
        Input::Feed::Lift(0);
        RunFrames(2);
    }

    // Finds a button by its name, not its caption. The long wait comes before the probe, so the
    // position tapped is the one the button has after any movement in that time. Tests also rely
    // on the wait itself, as the pause test does.
    static void Press(std::string_view name) {
        RunSeconds(8);
        const Probe screen = Probe::Take();
        const auto button = std::ranges::find(screen.buttons, name, &Probe::Button::name);
        ASSERT_NE(button, screen.buttons.end()) << name;
        TapAt(button->position);
    }

    // Drags from 20% to 60% of the screen's height and holds the finger there until shooting
    // begins; lifting it sooner would end the drag before that state. As it first waits for the
    // countdown state, a second call also proves that another mission has started.
    void Draw() const {
        RunTo("SkeetPreCountdownState");
        RunSeconds(1.5f);
        Input::Feed::Press(0, Screen::Size() * Vec2(0.7f, 0.2f));
        RunFrames(2);
        Input::Feed::Move(0, Screen::Size() * Vec2(0.7f, 0.6f));
        RunTo("SkeetShootingState");
        Input::Feed::Lift(0);
    }

    void PassOverlay(const std::string& title) const {
        ASSERT_TRUE(RunUntil([&] { return Shows(title); }, 20)) << title;
        RunSeconds(1);
        TapAt(Screen::Size() / 2.0f);
    }

    PlayerProgressStub progress{0, 0, 0};
    Ref<SkeetStateMachine> machine;
    GameResultData reward;
    // Every word but "end" carries a trailing blank, so a run reads like "progress reward end".
    std::string events;
    int coinsBefore = 0;
};

TEST_F(SkeetMode, AllStarsPayOnceTheNewOnesAreRewardedAndThePlayerStaysOnTheMat) {
    Begin(GameMode::SkillShot, "won, won", 1);
    Draw();
    const Vec3 stance = machine->Blackboard().player->Owner()->Position();
    PassOverlay("MISSION 1 OF 2");
    Draw();
    EXPECT_LT(glm::distance(machine->Blackboard().player->Owner()->Position(), stance), 0.05f);
    PassOverlay("MISSION 2 OF 2");
    Press("Retry");
    RunTo("SkeetTeardownState");
    EXPECT_EQ(events, "progress progress retry reward end");
    // Two missions with two stars make four. One was collected beforehand, which leaves three new
    // ones.
    EXPECT_EQ(reward.stars, 3);
    EXPECT_TRUE(reward.flawless);
    // The 100 coins are already in the balance and the reward carries none, so they cannot be paid
    // a second time from it.
    EXPECT_EQ(Coins() - coinsBefore, 100);
    EXPECT_EQ(reward.Coins(), 0);
}

TEST_F(SkeetMode, AnExpiryGoesOnAndAFailureEndsTheRunWithTheStarsSoFar) {
    Begin(GameMode::FunSkillshot, "half, lost, won");
    Draw();
    Draw();
    RunTo("SkeetResultState");
    Press("Quit");
    RunTo("SkeetTeardownState");
    // The expired mission reports progress and leads to the next; the failed one reports none, and
    // the third is not reached.
    EXPECT_EQ(events, "progress reward end");
    EXPECT_EQ(reward.stars, 1);
    EXPECT_FALSE(reward.flawless);
    EXPECT_EQ(Coins(), coinsBefore);
}

TEST_F(SkeetMode, AFailedRunWithoutStarsIsNotFlawless) {
    Begin(GameMode::SkillShot, "starless");
    Draw();
    RunTo("SkeetResultState");
    Press("Quit");
    RunTo("SkeetTeardownState");
    EXPECT_FALSE(reward.flawless);
}

TEST_F(SkeetMode, TheBackKeyCannotPauseOnceTheCoverIsClosing) {
    Scenes::Load("Application-UI");
    Begin(GameMode::SkillShot, "lost");
    Draw();
    RunTo("SkeetFailState");
    // Catches the moment when the presenter has stopped taking input but the fail state still
    // lasts. The key goes down in that gap and is held into the result state, where a time scale
    // of 1 stands for no pause.
    ASSERT_TRUE(RunUntil([&] { return !machine->Blackboard().progressPresenter.IsInteractable(); }, 10));
    EXPECT_EQ(machine->CurrentState()->Name(), "SkeetFailState");
    Input::Feed::KeyDown(Key::Escape);
    RunTo("SkeetResultState");
    Input::Feed::KeyUp(Key::Escape);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(SkeetMode, TheWeaponIsLoweredAfterAMissionAndHasItsGuideBackInTheNext) {
    Begin(GameMode::FunSkillshot, "won, won");
    Draw();
    const Ref<Character> player = machine->Blackboard().player;
    RunTo("SkeetMissionCompleteState");
    RunSeconds(1.2f);
    EXPECT_TRUE(player->GetInfo().Aim.IsAimLowered());
    // The guide is gone between the missions; the next Draw has to bring it back.
    EXPECT_FALSE(Scenes::Find<AimGuide>());
    Draw();
    EXPECT_TRUE(Scenes::Find<AimGuide>());
}

TEST_F(SkeetMode, ASuperShotPaysForASuccess) {
    // Both stars of the mission are collected beforehand, so the 100 coins below are for the
    // success and not for new stars.
    Begin(GameMode::SuperSkillshot, "won", 2);
    Draw();
    ASSERT_TRUE(RunUntil([] { return Shows("YOU, legend of the range"); }, 20));
    Press("Quit");
    RunTo("SkeetTeardownState");
    EXPECT_TRUE(reward.flawless);
    EXPECT_EQ(Coins() - coinsBefore, 100);
}

TEST_F(SkeetMode, ASuperShotThatRunsOutIsLost) {
    // The same mission that leads on to the next in the fun mode counts as a loss here when it
    // expires.
    Begin(GameMode::SuperSkillshot, "half");
    Draw();
    ASSERT_TRUE(RunUntil([] { return Shows("SO CLOSE!"); }, 20));
    Press("Quit");
    RunTo("SkeetTeardownState");
    EXPECT_FALSE(reward.flawless);
    EXPECT_EQ(Coins(), coinsBefore);
}

TEST_F(SkeetMode, ShotsAreLimitedAPauseHoldsTheClockAndARestartRewardsNothing) {
    Begin(GameMode::SkillShot, "limited");
    Draw();
    // Four pulls about a second apart stay well below the 20 at which the mission fails, so the
    // count of 2 comes from the limit and not from the run's end.
    for (int pull = 0; pull < 4; ++pull) {
        RunSeconds(1);
        TapAt(Screen::Size() * Vec2(0.2f, 0.5f));
    }
    const IConditionResource& counters = machine->Blackboard().MissionHandler.Resources();
    EXPECT_EQ(counters.Shots(), 2);

    Host::SetFocus(false);
    RunFrames(2);
    Host::SetFocus(true);
    // Press waits eight seconds before it taps Resume, so a clock that ran on during the pause
    // would miss the tolerance of 0.2 by far.
    const float time = counters.Time();
    Press("Resume");
    EXPECT_NEAR(counters.Time(), time, 0.2f);
    Press("Restart");
    EXPECT_EQ(events, "retry end");
}

// A level's own pose target holds the pose whatever the level spawns; without one, the pose turns to what is spawned.
// The balloon floats where the aim is and the mark far below, so that the balloon would win if both were offered.
TEST_F(SkeetMode, ALevelsOwnPoseTargetIsTheOnlyOneThePoseFollows) {
    // The last placeholder takes a further child or nothing. The text is a format string, hence
    // its doubled braces, while the Mark passed in as an argument has single ones because fmt does
    // not parse arguments.
    constexpr std::string_view Level = R"({{extends: missions/kit/level, with: {{title: First Clays,
        hud: {{targets: false}}, success: Time >= 2}}, children: {{Spawners: {{children: {{Party: {{
        extends: targets/spawners/placed, children: {{Pink: {{extends: targets/balloon, position: [4, 1.6, 0]}}}}}}}}}}{}}}}})";
    Content::AddText("posed", fmt::format(Level, ", Mark: {position: [12, -4, 0], components: {PoseTarget: {}}}"));
    Content::AddText("unposed", fmt::format(Level, ""));
    Begin(GameMode::SkillShot, "posed, unposed");
    const PoseTargetSelector& selector = machine->Blackboard().poseTargetSelector;
    const auto aimsAt = [&](const Vec3& place) { return glm::distance(selector.Position(), place) < 0.01f; };

    Draw();
    const Vec3 mark = Scenes::Find<PoseTarget>()->Position();
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        ASSERT_TRUE(aimsAt(mark)) << frame;
    }
    PassOverlay("MISSION 1 OF 2");
    Draw();
    RunFrames(2);
    // The first mission's own target has to be gone before the pose can be expected to turn to the
    // balloon.
    EXPECT_FALSE(Scenes::Find<PoseTarget>());
    EXPECT_TRUE(aimsAt(Scenes::Find<SpawnTarget>()->Owner()->Position()));
}

TEST_F(SkeetMode, ACardWithoutMissionsEnds) {
    Begin(GameMode::SkillShot, "");
    RunTo("SkeetTeardownState");
    EXPECT_EQ(events, "end");
}

}  // namespace
}  // namespace Brennik::Tolvik
