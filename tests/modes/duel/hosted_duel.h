/*
 * Loads the Audio, Duel-UI and Duel scenes, sets the duel's state machine up for a tournament and
 * lets a test drive it from outside. A test calls Begin, then moves the duel on with RunTo, Draw,
 * WinRound and Press, which run the world until the wanted state or button appears. Input goes in
 * as touches at screen positions, and the screen is read back through Probe. Listeners on the
 * machine's communication store the outcome in reward and events for the test to read.
 */
#pragma once

#include <algorithm>

#include "common/application_environment.h"
#include "engine/core/probe.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "modes/duel/duel_blackboard.h"
#include "progression/player_progress_storage.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

/// The duel's real scenes, with the test as their host and a new player's progress.
class HostedDuelTest : public WorldTest {
protected:
    HostedDuelTest() {
        ApplicationEnvironment::SetMode(EnvironmentMode::Full);
        progress.Validate();
        const RoutineHandle loading = Start(campaign->LoadSequence(&progress));
        RunUntil([&] { return !loading.IsRunning(); });
        progress.Onboarding()->SetState(OnboardingState::TutorialCompleted);
        progress.Onboarding()->Hints() = {1, 1};
        progress.CurrentLevel()->SelectGameMode(progress.CurrentLevel()->GameModes().All().at(0)->Identifier());

        Scenes::Load("Audio");
        Scenes::Load("Duel-UI");
        Scenes::SetActive(Scenes::Load("Duel"));
        machine = Scenes::Find<DuelStateMachine>();
        // Reward stays empty until the duel hands over a result, so a test can tell that quitting
        // paid nothing.
        machine->Communication()->OnReward.Add(this, [this](GameResultData& result) {
            reward = result;
            progress.CollectResult(result);
        });
        machine->Communication()->OnRetry.Add(this, [this](Ref<IGameMode>) { events += "retry "; });
        machine->Communication()->OnEnd.Add(this, [this](Ref<IGameMode>) { events += "end "; });
        machine->Setup(&progress, campaign->GetLevelByIdentifier(1), LoadAsset<WeaponCase>("weapons/cases/revolver"),
                       WeaponSkin::Default, GameMode::Tournament);
        // With this single arena a round can be prepared; a test that empties the feed before
        // Begin sees the mode end instead.
        Duel().arenaFeed = ArenaFeed(std::vector{Template::Load("arenas/boardwalk")});
    }

    DuelBlackboard& Duel() const { return machine->Blackboard(); }
    std::string State() const { return machine->CurrentState()->Name(); }
    int Coins() { return progress.Consumable()->GetValue(ConsumableTypes::Coins); }
    void Begin() const { machine->Communication()->Begin(); }

    // A fatal assertion leaves only this helper, so after a timeout the caller's next lines still
    // run.
    void RunTo(std::string_view state) const {
        ASSERT_TRUE(RunUntil([&] { return State() == state; }, 60)) << "still in " << State();
    }

    static void TapAt(Vec2 pixel) {
        Input::Feed::Press(0, pixel);
        RunFrames(2);
        Input::Feed::Lift(0);
        RunFrames(2);
    }

    static std::optional<Vec2> FindButton(std::string_view name) {
        for (const Probe::Button& button : Probe::Take().buttons) {
            if (button.name == name) return button.position;
        }
        return {};
    }

    // The button is looked up again after the wait, because its position can change while it pops
    // up.
    static void Press(std::string_view name) {
        ASSERT_TRUE(RunUntil([&] { return FindButton(name).has_value(); }, 30)) << "no button " << name;
        RunSeconds(0.4f);  // it may still be popping up
        TapAt(FindButton(name).value());
    }

    static bool Shows(const std::string& text) { return std::ranges::count(Probe::Take().texts, text) > 0; }

    /// Starts the next fight, against an opponent who holds fire.
    void Draw() const {
        // There is no wait between the touch and the check: the state must change within the four
        // frames that TapAt runs.
        RunTo("DuelPreDuellingState");
        TapAt(Screen::Size() * Vec2(0.7f, 0.5f));
        ASSERT_EQ(State(), "DuelDuellingState");
        Duel().Opponent->SetShootEnabled(false);
    }

    // Health is set after the draw and before the opponent falls, so the healing after the round
    // starts from healthLeft.
    void WinRound(float healthLeft = 100) const {
        Draw();
        Duel().Player->ResetHealth(healthLeft);
        Duel().Opponent->DrainHealth();
        RunFrames();
    }

    Ref<Unlockables> campaign = LoadAsset<Unlockables>("campaign/campaign");
    PlayerProgressStorage progress;
    Ref<DuelStateMachine> machine;
    std::optional<GameResultData> reward;
    std::string events;
};

}  // namespace Brennik::Tolvik
