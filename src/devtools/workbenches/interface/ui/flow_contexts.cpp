/*
 * Each context here is one long coroutine that shows a flow's screens in turn, waiting for one to
 * finish before it starts the next. The results are made up with random numbers, and no real match
 * is played. The coin counter is the exception: after a short setup it is driven by keys. The
 * factory at the end picks the context for a test state, and the tournament, skill-shot and reward
 * flows read their content from the level it hands them.
 */
#include <bit>

#include "common/event_hubs.h"
#include "devtools/workbenches/interface/ui/ui_contexts.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "menus/rewards/reward_presenter.h"
#include "menus/rewards/reward_view.h"
#include "menus/settings/name_dialog.h"
#include "menus/shop/shop_shortcut.h"
#include "modes/duel/ui/health_presenter.h"
#include "modes/duel/ui/tournament_info.h"
#include "modes/duel/ui/tournament_result.h"
#include "modes/skillshot/mission_handler.h"
#include "modes/skillshot/screens/mission_hud.h"
#include "modes/skillshot/screens/mission_overlay.h"
#include "modes/skillshot/screens/result_screen.h"
#include "progression/campaign/game_mode_asset.h"
#include "progression/campaign/level_asset.h"

namespace Brennik::Tolvik {

namespace {

/// A script that plays while the workbench is set up, and leaves no keys.
class FlowContext : public IWorkbenchContext {
public:
    // The level may be left out by a flow that does not read it, as the name dialog does.
    explicit FlowContext(Ref<SponklerLevelAsset> level = {}) : level(level) {}
    std::vector<WorkbenchAction> Actions() override { return {}; }

protected:
    Ref<SponklerLevelAsset> level;
};

/// A whole tournament's screens. Any key or press stands for the shots of a round.
class WorkbenchUIContextTournament final : public FlowContext {
public:
    using FlowContext::FlowContext;

    Routine Setup() override {
        co_await Seconds(0.5f);
        const int starsTotal = level->GetGameModeByIndex(0)->Stars();
        int starsCollected = 0;
        resultPresenter.SetStars(0, starsTotal);
        // Halves the field each round, from 64 through 32, 16, 8 and 4 to 2, which makes six
        // rounds.
        for (int playersLeft = 64; playersLeft > 1; playersLeft /= 2) {
            // Takes the float's bits as an integer, which gives long numbers: 1.0 becomes
            // 1065353216.
            const std::string opponent = fmt::format("#{}", std::bit_cast<int32_t>(Random::Range(0.0f, 99999.0f)));
            infoPresenter.SetOpponentInfo(opponent, "UNRANKED", "00");
            infoPresenter.SetTournamentInfo(playersLeft, 3);
            co_await infoPresenter.DisplayTournamentSequence();

            co_await DuelSequence(opponent);
            co_await HealSequence();
            co_await healthPresenter.HideSequence();

            const int stars = Random::Range(0, 6);
            resultPresenter.SetStars(starsCollected, starsTotal);
            co_await resultPresenter.RevealStarsSequence(stars);
            resultPresenter.SetStars(stars, starsTotal);
            co_await resultPresenter.HideSequence();
            // Added at the end of the round, so the next round's screen opens with the sum of all
            // rounds before it.
            starsCollected += stars;
        }
        Log::Info("The tournament is over");
    }

private:
    static constexpr float MaxHealth = 100;

    // The opponent is taken by value, so the coroutine has its own copy across its waits.
    Routine DuelSequence(std::string opponent) {
        // Health and reserve start afresh in each duel, so nothing carries over from the round
        // before.
        health = MaxHealth;
        reserve = 45;
        healthPresenter.UpdatePlayerHealthVisibility(true, true);
        healthPresenter.SetPlayer1({"STRANGER", Color::Cyan, MaxHealth, MaxHealth});
        healthPresenter.SetPlayer2({opponent, Color::Magenta, MaxHealth, MaxHealth});
        healthPresenter.UpdateRefillSize(MaxHealth);
        healthPresenter.UpdateRefillValue(reserve);
        co_await healthPresenter.ShowSequence();

        while (!Input::AnyHeld()) co_await NextFrame();
        // Takes 80 at most, which leaves 20 of 100. The player thus outlives the round, and it is
        // the opponent who drops to 0.
        health -= float(Random::Range(0, 80));
        healthPresenter.UpdatePlayer1Health(health);
        co_await Seconds(0.2f);
        healthPresenter.UpdatePlayer2Health(0);
        co_await Seconds(1);
    }

    Routine HealSequence() {
        // Health and reserve are passed as functions, so the later question whether healing is
        // still needed sees the values as they are by then.
        const Healing healing(MaxHealth, 0.9f, [this] { return health; }, [this] { return reserve; });
        if (!healing.IsNeeded()) co_return;
        healthPresenter.UpdatePlayerHealthVisibility(true, false);
        // Moves each amount from the reserve to the health and shows both new values. With health
        // 60 and reserve 45, amounts that add up to 30 leave 90 and 15.
        co_await healthPresenter.AutoHealSequence(healing, [this](float amount) {
            healthPresenter.UpdatePlayer1Health(health += amount);
            healthPresenter.UpdateRefillValue(reserve -= amount);
        });
        if (!healing.IsReallyNeeded()) co_return;

        // Set through a reference by the offer's callback. The variable lives in this coroutine,
        // which waits until the offer is over before reading it.
        bool isTaken = false;
        co_await shopShortcutPresenter.ShowSequence();
        co_await healthPresenter.OfferMedkitSequence(150, 5, [&](bool result) { isTaken = result; });
        // Only the presenter is told about the medkit. Health and reserve here stay as they are,
        // and the next duel resets them.
        if (isTaken) co_await healthPresenter.HealAndRefillMedkitSequence();
        co_await shopShortcutPresenter.HideSequence();
    }

    ShopShortcutPresenter shopShortcutPresenter;
    DuelTournamentInfoPresenter infoPresenter;
    DuelTournamentHealthPresenter healthPresenter;
    DuelTournamentResultPresenter resultPresenter;
    float health = 0;
    float reserve = 0;
};

/// The screens of the level's second card, over and over until chance has given all its stars.
class WorkbenchUIContextSkillshot final : public FlowContext {
public:
    using FlowContext::FlowContext;

    Routine Setup() override {
        co_await Seconds(0.5f);
        // Comes back empty when the card is of another kind, and then there is nothing to play.
        const auto mode = level->GetGameModeByIndex(1).As<SponklerMissionAsset>();
        if (!mode) co_return;
        missions.BuildFromGameMode(mode);
        missions.Resources().MapStopwatch(stopWatch);

        // The best single pass so far, not a sum. Passes of 5, 8 and 6 stars leave it at 5, 8 and
        // 8, and the loop ends once it reaches the mode's stars.
        for (int record = 0; record < mode->Stars();) {
            // Made anew for each pass, so stars and totals count from zero.
            MissionResultCalculator pass;
            // Reset runs once, at the start of the pass. There is no step in the loop's head,
            // because MissionSequence moves on by loading the next level.
            for (missions.Reset(); missions.HaveMoreLevels();) co_await MissionSequence(&pass);

            skillshotResultPresenter.SetStars(record, mode->Stars());
            co_await skillshotResultPresenter.RevealStarsSequence(record, pass.Collected);
            Log::Info("Stars of the pass: {} of {}", pass.Collected, mode->Stars());
            // Updated after the reveal, which needs the old record to set the pass against.
            record = std::max(record, pass.Collected);
            co_await Seconds(2);
            co_await skillshotResultPresenter.HideSequence();
            // If the levels offer 12 stars together and the mode asks for 15, the record would
            // stay below 15 and the loop would run for ever.
            if (pass.Total < mode->Stars()) break;  // no pass can ever reach them
        }
        Log::Info("The run is over");
    }

private:
    Routine MissionSequence(MissionResultCalculator* pass) {
        // Loading comes first, since everything below reads the mission that this makes current.
        const int levelStars = missions.LoadNext()->TotalStars();
        missions.PrepareMission();
        stopWatch.Start();
        // The resources go in after the stopwatch has been started, so the progress screen opens
        // on a running clock.
        missionProgressPresenter.SetResource(&missions.Resources(), missions.Mission().settings);
        co_await missionProgressPresenter.ShowSequence();
        co_await Seconds(2);
        co_await missionProgressPresenter.HideSequence();

        const int stars = Random::Range(1, levelStars + 1);
        std::vector<bool> met(missions.Mission().stars.size());
        // Marks the first conditions as met, one for each star. The smaller count guards the end
        // of the list: 3 stars over 2 conditions set both flags and write no further.
        std::fill_n(met.begin(), std::min(size_t(stars), met.size()), true);
        missionResultPresenter.SetMissionStarResources(missions.Mission().stars, met);
        co_await missionResultPresenter.ShowMissionResult(stars, levelStars, missions.MissionCurrent(),
                                                          missions.MissionCount());
        // The totals belong to the pass in Setup, which waits for this routine, so the pointer
        // stays valid throughout.
        pass->Collected += stars;
        pass->Total += levelStars;
        stopWatch.Stop();
        co_await Seconds(0.1f);
    }

    StopWatch stopWatch;
    SkeetMissionHandler missions;
    SkeetResultPresenter skillshotResultPresenter;
    SkeetMissionResultPresenter missionResultPresenter;
    SkeetMissionProgressPresenter missionProgressPresenter;
};

/// Each kind of reward popup, and then those of the level's star bar.
class WorkbenchUIContextRewards final : public FlowContext {
public:
    using FlowContext::FlowContext;

    Routine Setup() override {
        const auto rewards = std::make_shared<RewardPresenter>();
        // Registered before the first popup, so a lookup from then on finds this same presenter.
        RewardLocator::SetService(rewards);
        co_await Seconds(1);
        co_await rewards->ShowRankUpSequence(Rank::Rank3);
        co_await rewards->ShowSuperSkillCompletedSequence();
        co_await rewards->ShowTournamentWinSequence({});
        // Runs the pair of popups twice, to show the bonus both as a first win and as a later one.
        for (const bool isFirstWin : {true, false}) {
            co_await rewards->ShowAllStarsCollectedSequence(150);
            co_await rewards->ShowTournamentWinBonusSequence(500, isFirstWin);
        }
        co_await rewards->ShowLevelUpSequence(12);
        for (int star = 1; star < level->TotalStars(); ++star) {
            const SponklerUnlockAssetData* entry = level->GetUnlockAtStarPosition(star);
            // A star position without an unlock gives null and is passed over without a popup.
            if (entry) co_await rewards->ShowUnlockableRewardSequence(entry->asset);
        }
        Log::Info("That was the last reward");
    }
};

/// The dialog that asks for a name and a country.
class WorkbenchUIContextPlayerName final : public FlowContext {
public:
    Routine Setup() override {
        co_await presenter.PromptSequence();
        // Read only after the prompt has finished, when the presenter holds the answers.
        Log::Info("Name: {} Country: {}", presenter.GetName(), presenter.GetCountry());
    }

private:
    UpdatePlayerNamePresenter presenter{"Temp Name", "SE"};
};

/// The coin counter in each of its states.
class WorkbenchUIContextShopShortcut final : public IWorkbenchContext {
public:
    Routine Setup() override {
        co_await presenter.ShowSequence();
        presenter.SetCoins(coins);
        presenter.ForceState(ShopShortcutState::Background);
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Alpha1, [this] { presenter.SetState(ShopShortcutState::Background); }, "Background"},
            {Key::Alpha2, [this] { presenter.SetState(ShopShortcutState::Interactable); }, "Interactable"},
            {Key::Alpha3, [this] { presenter.SetState(ShopShortcutState::Static); }, "Static"},
            {Key::Space, [this] { AddCoins(300); }, "+300 coins"},
        };
    }

private:
    // Keeps the old count while storing the new one, as the event carries both: two presses of 300
    // send 0 and 300, then 300 and 600. The presenter is not called from here; the change goes out
    // as an event.
    void AddCoins(int amount) {
        const int before = std::exchange(coins, coins + amount);
        UIEvents::CoinsChanged(before, coins);
    }

    ShopShortcutPresenter presenter;
    int coins = 0;
};

}  // namespace

// The caller owns the context, and gets null for a state that is not one of these flows.
std::unique_ptr<IWorkbenchContext> MakeFlowContext(TestState state, const UIContextResources& resources) {
    switch (state) {
        case TestState::TournamentFlow: return std::make_unique<WorkbenchUIContextTournament>(resources.level);
        case TestState::SkillshotFlow: return std::make_unique<WorkbenchUIContextSkillshot>(resources.level);
        case TestState::Rewards: return std::make_unique<WorkbenchUIContextRewards>(resources.level);
        case TestState::PlayerName: return std::make_unique<WorkbenchUIContextPlayerName>();
        case TestState::ShopShortcut: return std::make_unique<WorkbenchUIContextShopShortcut>();
        default: return nullptr;
    }
}

}  // namespace Brennik::Tolvik
