/*
 * Plays single rounds in the real duel scenes and checks which touch starts a fight, how pauses,
 * timeouts and double knock-outs are settled, and what carries over to the next round. A test may
 * first change the blackboard, the progress or the listeners, then calls Begin and follows the
 * duel by the names of its states. Draw waits for the pre-duelling state, so calling it again
 * fights the next round of the same duel. The healing cases run one test body over a table of
 * purses.
 */
#include "common/event_hubs.h"
#include "engine/canvas/group.h"
#include "engine/device/host.h"
#include "modes/duel/hosted_duel.h"
#include "ui/covers/transition.h"

namespace Brennik::Tolvik {
namespace {

using DuelRound = HostedDuelTest;

TEST_F(DuelRound, OnlyALowTouchInARunningGameDraws) {
    Begin();
    RunTo("DuelPreDuellingState");
    // At the same width a touch at 0.8 of the height is ignored and one at 0.7 draws, so the limit
    // lies between them.
    TapAt(Screen::Size() * Vec2(0.7f, 0.8f));
    EXPECT_EQ(State(), "DuelPreDuellingState");

    Press("Pause");
    RunSeconds(0.5f);
    // Half the height is low enough to draw, so this touch tests the pause and not the height.
    TapAt(Screen::Size() * Vec2(0.05f, 0.5f));
    Press("Resume");
    RunSeconds(0.5f);
    EXPECT_EQ(State(), "DuelPreDuellingState");

    TapAt(Screen::Size() * Vec2(0.7f, 0.7f));
    EXPECT_EQ(State(), "DuelDuellingState");
}

TEST_F(DuelRound, EachPauseIsAnsweredOnceAndOnlyAPauseIs) {
    Begin();
    Draw();
    GameplayPausePresenter& pause = Duel().pausePresenter;
    const auto isHudShown = [&] { return Duel().DuelUIFacade.Health.IsInteractable(); };
    // The health display is hidden by hand, so if it shows afterwards, the resume has brought it
    // back.
    Duel().DuelUIFacade.HealthVisibility(false);
    pause.OnResumed();
    EXPECT_FALSE(isHudShown()) << "a resume with no pause before it";

    pause.OnPaused();
    // Pauses do not stack: one resume answers both, and the next resume finds nothing left to
    // answer.
    pause.OnPaused();
    pause.OnResumed();
    EXPECT_TRUE(isHudShown());
    Duel().DuelUIFacade.HealthVisibility(false);
    pause.OnResumed();
    EXPECT_FALSE(isHudShown()) << "a second resume for one pause";
}

TEST_F(DuelRound, AtTheTimeoutThePlayerMustBeAhead) {
    Begin();
    Draw();
    Duel().Opponent->ResetHealth(99);
    RunTo("DuelDeathState");
    EXPECT_TRUE(Duel().HasPlayerWon());
    EXPECT_NEAR(Duel().Session.fastestKillTime, 30, 0.1);

    Draw();
    // Equal health at the timeout counts as a defeat, so wins stays at the 1 from the first round,
    // where the opponent had 99.
    Duel().Opponent->ResetHealth(Duel().PlayerInfo.Body.Health());
    RunTo("DuelDeathState");
    EXPECT_FALSE(Duel().HasPlayerWon());
    EXPECT_EQ(Duel().Session.wins, 1);
}

TEST_F(DuelRound, ADoubleKnockOutIsOneWinAndThePlayerFightsOn) {
    Begin();
    Draw();
    // Both fighters are drained before a frame runs, so the duel meets both at zero health
    // together.
    Duel().Player->DrainHealth();
    Duel().Opponent->DrainHealth();
    RunFrames();
    Draw();
    RunSeconds(1);
    EXPECT_EQ(Duel().Session.wins, 1);
    EXPECT_EQ(Duel().PlayerInfo.Body.Health(), 100);
    EXPECT_GT(Duel().PlayerInfo.CenterOfMass->Position().y, 0.7f);
}

TEST_F(DuelRound, QuittingEndsTheModeWithNoRewardAndTheGameRunning) {
    Begin();
    Draw();
    Host::SetFocus(false);
    Host::SetFocus(true);
    Press("GiveUp");
    RunTo("DuelTearDownState");
    // The focus is lost and regained once more after the teardown; a pause still answering it
    // could leave the time scale changed.
    Host::SetFocus(false);
    RunFrames(30);
    Host::SetFocus(true);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(events, "end ");
    EXPECT_FALSE(reward);
}

TEST_F(DuelRound, TheBackKeyCannotPauseOnceTheCoverIsClosing) {
    Scenes::Load("Application-UI");
    // Escape goes down from inside the progress event, so a pause let through at that moment would
    // show in the time scale.
    machine->Communication()->OnProgress.Add(this, [](Ref<IGameMode>) { Input::Feed::KeyDown(Key::Escape); });
    Begin();
    Draw();
    Duel().Player->DrainHealth();
    RunTo("DuelOverState");
    EXPECT_EQ(Time::Scale(), 1);
    Press("Retry");
}

TEST_F(DuelRound, TheCoinsForAWonRoundComeOnlyOnceTheCoverIsClosed) {
    const Ref<Group> cover = Scenes::Find<TransitionPresenterView>()->GetComponent<Group>();
    std::vector<float> coverAtEachGain;
    // Expecting exactly one entry of 1.0 checks two things: the coins change once, and the cover
    // is opaque when they do.
    UIEvents::OnCoinsChanged.Add(this, [&](int, int) { coverAtEachGain.push_back(cover->Alpha()); });
    Begin();
    WinRound();
    RunTo("DuelPreDuellingState");
    // The listener refers to locals of this test, so it has to go before they do.
    UIEvents::OnCoinsChanged.RemoveAll(this);
    EXPECT_EQ(coverAtEachGain, std::vector{1.0f});
}

TEST_F(DuelRound, NoArenaEndsTheMode) {
    Duel().arenaFeed = {};
    Begin();
    RunTo("DuelTearDownState");
    EXPECT_EQ(events, "end ");
}

struct Purse {
    float health, reserve;
    int medkits, coins;
};

struct HealingCase {
    const char* name;
    Purse before;
    // Null means that no button is pressed and the duel is left to go on by itself.
    const char* button;
    Purse after;  // with the two coins for the round
};

class DuelHealing : public HostedDuelTest, public testing::WithParamInterface<HealingCase> {};

TEST_P(DuelHealing, CarriesIntoTheNextRound) {
    const auto& [name, before, button, after] = GetParam();
    progress.Stats()->SaveMedkitValue(before.reserve);
    progress.Consumable()->Set(ConsumableTypes::Medkits, before.medkits);
    progress.Consumable()->Set(ConsumableTypes::Coins, before.coins);
    Begin();
    WinRound(before.health);
    if (button) Press(button);
    RunTo("DuelPreDuellingState");

    EXPECT_EQ(Duel().PlayerInfo.Body.Health(), after.health);
    EXPECT_EQ(progress.Stats()->Medkit(), after.reserve);
    EXPECT_EQ(progress.Consumable()->GetValue(ConsumableTypes::Medkits), after.medkits);
    EXPECT_EQ(Coins(), after.coins);
    EXPECT_TRUE(FindButton("Pause"));
}

// The reserve heals first: 95 health with 300 becomes 100 with 295. With an empty reserve a medkit
// is used at 93 but not at 94, and it fills health to 100 and the reserve to 300. At 40 health and
// 30 in reserve, health reaches only 70; buying then takes 200 coins, so 250 + 2 - 200 leaves 52,
// while 152 is too little.
INSTANTIATE_TEST_SUITE_P(, DuelHealing,
                         testing::Values(HealingCase{"FromTheReserve", {95, 300, 1, 0}, nullptr, {100, 295, 1, 2}},
                                         HealingCase{"JustTooWell", {94, 0, 1, 0}, nullptr, {94, 0, 1, 2}},
                                         HealingCase{"JustHurtEnough", {93, 0, 1, 0}, nullptr, {100, 300, 0, 2}},
                                         HealingCase{"Bought", {40, 30, 0, 250}, "Purchase", {100, 300, 0, 52}},
                                         HealingCase{"TooDear", {40, 30, 0, 150}, "Purchase", {70, 0, 0, 152}},
                                         HealingCase{"Declined", {40, 30, 0, 250}, "Ignore", {70, 0, 0, 252}},
                                         HealingCase{"TooLate", {40, 30, 0, 250}, nullptr, {70, 0, 0, 252}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Brennik::Tolvik
