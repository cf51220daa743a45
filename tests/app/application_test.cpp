/*
 * Starts the whole application on a small test campaign and plays it as a user would, through taps
 * on the screen. A test first writes a save to disk through a separate storage object, then loads
 * the application scene, which picks that save up; overrides, preferences and saved values
 * therefore have to be in place before the load. From then on taps go to positions that the probe
 * reports, and results are read from the visible texts, the application's live progress, or a
 * fresh storage object that shows what has reached the disk. Game time moves only through the run
 * helpers, so each wait is part of the scenario.
 */
#include "app/application.h"

#include <gmock/gmock.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "app/states/game_hosts.h"
#include "app/states/main_menu.h"
#include "engine/canvas/box.h"
#include "engine/canvas/label.h"
#include "engine/canvas/visible_tree.h"
#include "engine/core/probe.h"
#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "engine/device/host.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "framework/scenes/scene_helper.h"
#include "menus/navigation/ui_facade.h"
#include "modes/duel/duel_state_machine.h"
#include "platform/quality/screen_utils.h"
#include "progression/ads/ads_service.h"
#include "progression/campaign_fixture.h"
#include "progression/player_progress_storage.h"
#include "support/another_user.h"
#include "support/failing_disk.h"
#include "support/world_test.h"
#include "ui/dialogue/hints/hint.h"

namespace Brennik::Tolvik {
namespace {

/// The real application and its menu, on the small campaign.
class ApplicationTest : public WorldTest {
protected:
    ApplicationTest() {
        campaign = LoadTestCampaign();
        // The application has to use the same campaign that Launch validates the saved levels
        // against, so a test that changes one changes the other too, before it calls Launch.
        Content::Override("ApplicationStateMachine.unlockables=test/campaign");
    }

    /// Starts the game of a returning player with these stars on the first level.
    void Launch(int seen, int collected, const std::function<void(IPlayerProgress&)>& prepare = {}) {
        PlayerProgressStorage saved;
        saved.Validate();
        saved.Validate();  // an odd start has no offer
        saved.ValidateLevels(campaign->Levels());
        saved.Onboarding()->SetState(OnboardingState::OnboardingCompleted);
        const GameModesData& modes = saved.CurrentLevel()->GameModes();
        // The first mode takes up to 6 stars and the second gets the rest: 10 collected become 6
        // and 4, while 4 become 4 and 0.
        modes.GetGameModeByIndex(0)->CollectStars(std::min(collected, 6));
        modes.GetGameModeByIndex(1)->CollectStars(std::max(collected - 6, 0));
        saved.CurrentLevel()->UpdateStarsSeen(seen);
        // Runs after the defaults above and before the save, so a test can overrule any of them
        // and still have its change reach the disk.
        if (prepare) prepare(saved);
        saved.Save();

        Scenes::Load("Application");
        application = Scenes::Find<ApplicationStateMachine>();
        ASSERT_TRUE(RunUntil([&] { return application->IsIn<ApplicationMainMenuState>(); }));
        RunSeconds(1.2f);
    }

    // The running game's own progress, not the object Launch saved. It needs a live application,
    // so it can't be used before Launch or after a reboot.
    IPlayerProgress& Progress() const { return *application->Blackboard().playerProgress; }

    // The press is held for two frames so that the game sees it down before it is lifted; the wait
    // afterwards gives the interface time to respond.
    static void Tap(Vec2 position) {
        Input::Feed::Press(0, position);
        RunFrames(2);
        Input::Feed::Lift(0);
        RunSeconds(0.4f);
    }
    // Takes a new probe on each call and returns the first button of that name. The position is a
    // copy, so look the button up again once the layout may have moved.
    static std::optional<Vec2> FindButton(std::string_view name) {
        for (const Probe::Button& button : Probe::Take().buttons) {
            if (button.name == name) return button.position;
        }
        return std::nullopt;
    }
    /// A text that shows, where it stands on the screen, and the bubble that holds it when it is a hint's.
    struct Reading {
        std::string text;
        Rect rect;
        Object* hint = nullptr;
    };
    /// Every text that shows, whether or not something covers it, unless a mask or the screen's edge cuts it off.
    static std::vector<Reading> Readings() {
        const VisibleTree tree;
        std::vector<Reading> readings;
        for (const VisibleTree::Item& item : tree.Items()) {
            auto* label = dynamic_cast<Label*>(item.graphic);
            // A text counts as hidden when its own alpha times the one it inherits is below 0.1:
            // 0.3 times 0.3 gives 0.09 and is left out.
            if (!label || item.alpha * label->Alpha() < 0.1f || label->VisibleText().empty()) continue;
            const Rect local = label->TextRect();
            const Vec2 a(item.object->ToWorld(Vec3(local.min, 0))), b(item.object->ToWorld(Vec3(local.max, 0)));
            // Sorting the corners again keeps min below max even if the transform flips an axis.
            const Rect rect{glm::min(a, b), glm::max(a, b)};
            // The centre decides: a text cut at its edge still counts as long as its middle is on
            // the screen and inside its masks.
            if (!Rect{Vec2(0), Screen::Size()}.Contains(rect.Center()) || !tree.IsUnmasked(item, rect.Center()))
                continue;
            // The label's direct parent stands for the bubble, so texts with the same parent share
            // one pointer and can be recognised as belonging together.
            Object* hint = item.object->GetInParents<AbstractHint>() ? item.object->Parent().Get() : nullptr;
            readings.push_back({label->VisibleText(), rect, hint});
        }
        return readings;
    }
    // Rectangles that merely touch don't overlap: one that ends at x = 10 and one that begins
    // there are apart.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    // Compares the whole text, case included; ShowsWords is the looser search.
    static bool Shows(std::string_view text) { return std::ranges::count(Probe::Take().texts, text) > 0; }
    /// Whether some text on the screen holds these words, in any case.
    static bool ShowsWords(std::string_view words) {
        return std::ranges::any_of(Probe::Take().texts, [&](const std::string& text) {
            return Unicode::ToLower(text).find(Unicode::ToLower(words)) != std::string::npos;
        });
    }
    // Taps near the screen's corner to move the rewards along. The condition is checked before
    // each tap, so none follows once it holds; the limit of 150 taps, about a minute of game time,
    // ends a run that never gets there.
    static bool TapThroughRewards(const std::function<bool()>& isDone) {
        for (int taps = 0; taps < 150 && !isDone(); ++taps) Tap({4, 4});
        return isDone();
    }
    static bool IsCardLocked(int index) {
        // The cards begin at the second inner section, hence the offset: card 1 is section 2.
        return UIFacade::Navigator().Sections().front()->Sections().at(index + 1)->IsLocked();
    }

    /// Game seconds from the report that the language falls back to the end of the load.
    Routine TimeTheLoadAfterAFallback(float& seconds) const {
        // Has to be started before Launch, which returns only after the load that is timed here.
        // The caller's variable must outlive the routine, which writes to it at the very end.
        co_await Until([this] { return HasLogged("fallbacking to en"); });
        const float reported = Time::Now();
        co_await Until([] {
            // Looked up afresh on each check, since the fixture's own reference isn't set while
            // the scene is still loading.
            const Ref<ApplicationStateMachine> application = Scenes::Find<ApplicationStateMachine>();
            return application && application->Blackboard().IsInitialized;
        });
        seconds = Time::Now() - reported;
    }

    Ref<Unlockables> campaign;
    // Set by Launch, and empty again once a reboot has destroyed the application.
    Ref<ApplicationStateMachine> application;
};

TEST_F(ApplicationTest, TheStarBarGrantsAllOnItsWayAndTheCountdownLeadsBackToTheTabs) {
    Launch(0, 10);
    EXPECT_TRUE(IsCardLocked(1));
    ASSERT_TRUE(TapThroughRewards([] { return FindButton("Continue").has_value(); }));
    EXPECT_FALSE(IsCardLocked(1));
    EXPECT_EQ(campaign->GetArenas().size(), 3);
    EXPECT_EQ(Progress().Collectables()->SelectedSponkler(), Sponkler::LobsterJim);
    // The bar stops at the timer on star 8 although 10 stars are collected; the trophy on star 10
    // comes only after Continue.
    EXPECT_EQ(Progress().CurrentLevel()->StarsSeen(), 8);
    EXPECT_EQ(UIFacade::Mode(), UIMode::Single);

    Tap(*FindButton("Continue"));
    EXPECT_EQ(UIFacade::Mode(), UIMode::Full);
    ASSERT_TRUE(TapThroughRewards([] { return FindButton("Tournament").has_value(); }));
    EXPECT_TRUE(Shows("10/10"));
    EXPECT_EQ(Progress().Collectables()->GetValue(CollectableTypes::Trophies), 1);
}

TEST_F(ApplicationTest, TheStarBarsHintsCoverNoOtherTextFromFourThreeToTwentyOneNine) {
    // The end of a first level as the game has it, stars up to the coins after the hourglass, its sand running: the
    // track rests near its end, with the next reward and the next level in sight.
    std::string yaml(SmallCampaign);
    // The totals have to stay in step: 6 stars of the first mode and 18 of the second make the new
    // 24. The timer moves from star 8 to 17, and coins are added at 21.
    for (const auto [from, to] : {std::pair("totalStars: 10", "totalStars: 24"),
                                  {"rematch, stars: 4", "rematch, stars: 18"},
                                  {"[8, test/timer]", "[17, test/timer]\n      - [21, test/coins]"},
                                  {"[10, test/trophy]", "[24, test/trophy]"}}) {
        yaml = ReplaceAll(yaml, from, to);
    }
    Content::AddText("test/first_level_end", yaml);
    Content::Override("ApplicationStateMachine.unlockables=test/first_level_end");
    campaign = LoadAsset<Unlockables>("test/first_level_end");
    // All 21 stars count as seen, so no reward popup stands in front of the bar, and a deadline
    // two hours ahead keeps the countdown running.
    Launch(21, 21, [](IPlayerProgress& saved) {
        saved.CurrentLevel()->SetDeadline(WallClock::Now() + 2 * WallClock::TicksPerHour);
    });
    Tap(FindButton("Starbar").value());
    // These are 4:3, 16:9 and 21:9.
    for (const auto [width, height] : {std::pair(1024, 768), {1280, 720}, {1680, 720}}) {
        Screen::Resize(width, height);
        RunSeconds(1);
        const std::vector<Reading> readings = Readings();
        const auto reads = [&](std::string_view words, bool inHint) {
            return std::ranges::any_of(readings, [&](const Reading& it) {
                return bool(it.hint) == inHint && it.text.find(words) != std::string::npos;
            });
        };
        // Makes sure that both a track text and a hint were found; without them the loops below
        // would have nothing to compare and would pass.
        ASSERT_TRUE(reads("21/24", false) && reads("Next level opens in", true)) << width << "x" << height;
        for (const Reading& hint : readings) {
            for (const Reading& other : readings) {
                // Passes when the first text is in no hint, when both share a bubble, or when they
                // are apart. The whole bubble is measured, not just its text, because its
                // background covers things too.
                EXPECT_TRUE(!hint.hint || other.hint == hint.hint ||
                            !Overlap(Box::Of(*hint.hint).ScreenRect(), other.rect))
                    << width << "x" << height << ": \"" << hint.text << "\" covers \"" << other.text << "\"";
            }
        }
    }
}

TEST_F(ApplicationTest, LeavingAtARewardsPopupKeepsItForNextTime) {
    Launch(5, 7);
    RunSeconds(10);
    Host::SetFocus(false);
    // Reads the disk, where Launch left 5 stars seen. The count is now 6, not 7: the star whose
    // popup is still open isn't counted, so its reward can be offered again.
    PlayerProgressStorage atPopup;
    EXPECT_EQ(atPopup.CurrentLevel()->StarsSeen(), 6);
    EXPECT_FALSE(atPopup.Collectables()->Owns(Sponkler::LobsterJim));

    Host::SetFocus(true);
    ASSERT_TRUE(TapThroughRewards([&] { return Progress().CurrentLevel()->StarsSeen() == 7; }));
    EXPECT_TRUE(Progress().Collectables()->Owns(Sponkler::LobsterJim));
}

TEST_F(ApplicationTest, ALevelWhoseTimeIsUpHandsOutItsUnseenStarsBeforeItCloses) {
    // The card at star 3 interrupts the star bar, with the character at star 7 still to come.
    Launch(2, 7, [](IPlayerProgress& saved) { saved.CurrentLevel()->SetDeadline(WallClock::Now() - 1); });
    // The next level's counter, with 9 stars to win, shows that the old level has closed.
    ASSERT_TRUE(TapThroughRewards([&] { return Shows("0/9"); }));
    EXPECT_TRUE(Progress().Collectables()->Owns(Sponkler::LobsterJim));
    EXPECT_EQ(PlayerProgressStorage().CurrentLevel()->Identifier(), 2);
    EXPECT_EQ(GameLocalization::ApplyParameters("{LEVEL} {NAME}"), "02 YOU");
}

TEST_F(ApplicationTest, StarsSeenThatNoTrackHasAreSurvived) {
    // Far more stars are marked as seen than were collected, and more than the 10 on the track.
    Launch(99, 4);
    Tap(FindButton("Starbar").value());
    RunSeconds(2);
    EXPECT_TRUE(FindButton("Tournament"));
}

TEST_F(ApplicationTest, ARebootComesBackToAWorkingMenu) {
    Launch(0, 0);
    Helpers::SceneHelper::Reboot();
    RunFrames(2);
    // The old reference has to be dead by now, so the rest of the test goes by the screen alone.
    EXPECT_FALSE(application);
    ASSERT_TRUE(RunUntil([] { return FindButton("Starbar").has_value(); }, 20));
    Tap(*FindButton("Starbar"));
    EXPECT_TRUE(Shows("0/10"));
}

TEST_F(ApplicationTest, APlayerHearsOnceThatProgressCantBeSavedAndThenThatItCanAgain) {
    Launch(0, 0);
    std::vector<SaveTrouble> changes;
    PlayerProgressStorage::SavingChanged.Add(
        this, [&](SaveTrouble trouble, const std::string&) { changes.push_back(trouble); });
    EXPECT_FALSE(ShowsWords("Progress not saved"));

    // To the writer, a limit on file sizes looks like a disk that fills up.
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    // Only the soft limit drops, to 1000 bytes. The hard limit stays, because an ordinary process
    // couldn't raise it again afterwards.
    const rlimit small{1000, original.rlim_max};
    // By default this signal ends the process when a write passes the limit; ignored, it lets the
    // write fail with an error that the game can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    Progress().Consumable()->Collect(ConsumableTypes::Coins, 1000);
    Progress().Save();
    RunFrames();
    // Kept in a variable and checked only after the limit is lifted, since the limit holds for
    // every file this process writes.
    const bool toldOfTheFullDisk = ShowsWords("Progress not saved") && ShowsWords("The disk is full");
    // Lets the first notice disappear, so that a text found after the second save could only be a
    // new one.
    RunSeconds(10);
    Progress().Save();
    RunFrames();
    const bool toldAgain = ShowsWords("Progress not saved");
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, handler);

    EXPECT_TRUE(toldOfTheFullDisk);
    EXPECT_FALSE(toldAgain);
    Progress().Save();
    RunFrames();
    EXPECT_TRUE(ShowsWords("Progress saved") && ShowsWords("Saving works again"));
    EXPECT_THAT(changes, testing::ElementsAre(SaveTrouble::DiskFull, SaveTrouble::None));
    // The 1000 coins collected while saving failed, on top of the 200 the player had: they stayed
    // in memory and went out with the first save that worked.
    EXPECT_EQ(PlayerProgressStorage().Consumable()->GetValue(ConsumableTypes::Coins), 1200);
}

TEST_F(ApplicationTest, APlayerHearsOfEachNewReasonWhyProgressCantBeSaved) {
    Launch(0, 0);
    std::vector<SaveTrouble> changes;
    PlayerProgressStorage::SavingChanged.Add(
        this, [&](SaveTrouble trouble, const std::string&) { changes.push_back(trouble); });
    std::vector<std::string> inTheTerminal;
    Log::Logged().Add(this, [&](const LogEntry& entry) {
        if (entry.forPlayer) inTheTerminal.push_back(entry.text);
    });
    FailingDisk disk;
    // Saves once under the given error number, where 0 lets the write succeed, and returns whether
    // the words showed. The wait at the end clears the notice before the next call.
    const auto saveAndTell = [&](int error, std::string_view words) {
        disk.error = error;
        Progress().Consumable()->Collect(ConsumableTypes::Coins, 1);
        Progress().Save();
        RunFrames();
        const bool told = ShowsWords(words);
        RunSeconds(10);
        return told;
    };

    EXPECT_TRUE(saveAndTell(ENOSPC, "The disk is full"));
    EXPECT_FALSE(saveAndTell(ENOSPC, "Progress not saved"));
    EXPECT_TRUE(saveAndTell(EROFS, "can't be written"));
    // A different error from the one before, but both count as ReadOnly, so the player hears
    // nothing new.
    EXPECT_FALSE(saveAndTell(EACCES, "Progress not saved"));
    EXPECT_TRUE(saveAndTell(EIO, "refused"));
    EXPECT_TRUE(saveAndTell(0, "Saving works again"));
    EXPECT_THAT(changes, testing::ElementsAre(SaveTrouble::DiskFull, SaveTrouble::ReadOnly, SaveTrouble::Refused,
                                              SaveTrouble::None));
    using testing::HasSubstr;
    EXPECT_THAT(inTheTerminal,
                testing::ElementsAre(HasSubstr("No space left on device"), HasSubstr("Read-only file system"),
                                     HasSubstr("Input/output error"), "Progress is saved again."));
    // Six calls added a coin each to the 200 at the start, including those whose saves failed.
    EXPECT_EQ(PlayerProgressStorage().Consumable()->GetValue(ConsumableTypes::Coins), 206);
}

TEST_F(ApplicationTest, APlayerIsToldWhichSaveCantBeReadAndItIsLeftAsItIs) {
    // The whole game runs as that user here, from the first scene on.
    if (!AnotherUser::ReachesTheBuild()) GTEST_SKIP() << "the other user can't reach the build's content";
    {
        PlayerProgressStorage saved;
        saved.Validate();
        saved.Consumable()->Collect(ConsumableTypes::Coins, 3408);
        saved.Save();
    }
    const Path file = Files::DataFolder() / fmt::format("PlayerProgressStorage-{}.json", Device::Identifier());
    const std::optional<std::string> bytes = Files::Read(file);
    // Without any permission bits an ordinary user can't open the file, but root still can, which
    // is why the game runs as another user below.
    chmod(file.c_str(), 0);
    {
        const AnotherUser other;
        // Loads the scene directly, because Launch would write a save of its own and wait for the
        // main menu.
        Scenes::Load("Application");
        ASSERT_TRUE(RunUntil([] { return ShowsWords("Progress not saved"); }));
        EXPECT_TRUE(ShowsWords("permission denied") && ShowsWords(file.filename().string()));
    }
    // Comes after the other user's scope has ended, and makes the file readable again for the
    // comparison.
    chmod(file.c_str(), 0644);
    EXPECT_EQ(Files::Read(file), bytes);
    EXPECT_EQ(PlayerProgressStorage().Consumable()->GetValue(ConsumableTypes::Coins), 3608);
}

TEST_F(ApplicationTest, TheSavedQualityIsAppliedAgain) {
    Launch(0, 0, [](IPlayerProgress& saved) { saved.Settings()->SetQuality(1); });
    EXPECT_EQ(Quality::QualityLevels::Get().Current(), 1);
}

// The load then holds for a second, in English.
TEST_F(ApplicationTest, ASavedLanguageWithoutTextsIsReportedAndReplacedByEnglish) {
    Preferences::Set("Language", "ja");
    // Stays negative if the routine never finishes, which fails the lower bound below.
    float held = -1;
    Start(TimeTheLoadAfterAFallback(held));
    Launch(0, 0);
    EXPECT_TRUE(HasLogged("Language ja is not available, fallbacking to en"));
    EXPECT_EQ(Preferences::Get("Language"), "en");
    EXPECT_GE(held, 1);
    EXPECT_LT(held, 1.2f);
}

TEST_F(ApplicationTest, ANewLoadingModeCancelsAPendingHide) {
    Launch(0, 0);
    LoadingPresenter& loading = *application->Blackboard().loadingPresenter;
    loading.SetMode(LoadingMode::Background);
    // Half a second in, the hide is still pending; the two seconds below are there to let it
    // strike if the new mode hasn't cancelled it.
    RunSeconds(0.5f);
    Start(loading.SetModeSequence(LoadingMode::Full));
    RunSeconds(2);
    EXPECT_TRUE(Scenes::Find<LoadingPresenterView>()->IsVisible());
}

TEST_F(ApplicationTest, ScenesWithoutAGameModeAreUnloadedAndLeadToTheMenu) {
    Launch(0, 0);
    Tap(FindButton("Play").value());
    ASSERT_TRUE(RunUntil([] { return Scenes::IsLoaded("Duel"); }, 30));
    // Done as soon as the scene is loaded, so that the application finds no active game mode in
    // it. The cast is needed to get from the interface to the object that owns it.
    Scenes::Find<IGameMode>().As<Component>()->Owner()->SetActive(false);
    ASSERT_TRUE(RunUntil([&] { return application->IsIn<ApplicationMainMenuState>(); }));
    EXPECT_TRUE(HasLogged("hold no game mode"));
    EXPECT_FALSE(Scenes::IsLoaded("Duel"));
}

/// Whether an interstitial may show now, with no cooldown in the way.
bool InterstitialsOpen() {
    const Ref<IAdsService> ads = AdsLocator::Service();
    ads->SetAdsConfig({.InterstitialUnlockCooldown = 0});
    // Makes a false result below mean that interstitials are held back, not that there are no ads
    // at all.
    EXPECT_TRUE(ads->CanWatchAdForWeapon()) << "no ad at all can show";
    return ads->CanWatchInterstitialAd();
}

TEST_F(ApplicationTest, InterstitialsOpenWithTheFirstBotTournamentsStars) {
    Launch(0, 0);
    EXPECT_FALSE(InterstitialsOpen());
    Tap(FindButton("Play").value());
    // Waits for the duel to enter a state, as a loaded scene alone doesn't mean that the match is
    // running.
    ASSERT_TRUE(RunUntil(
        [] {
            const Ref<DuelStateMachine> duel = Scenes::Find<DuelStateMachine>();
            return duel && duel->CurrentState();
        },
        30));
    GameResultData firstStar;
    firstStar.stars = 1;
    Scenes::Find<IGameMode>()->Communication()->Reward(firstStar);
    EXPECT_FALSE(InterstitialsOpen());
    // The same result is reported a second time: one star leaves the first bot tournament open,
    // two complete it.
    Scenes::Find<IGameMode>()->Communication()->Reward(firstStar);
    EXPECT_TRUE(Progress().Onboarding()->IsFirstBotTournamentCompleted());
    EXPECT_TRUE(InterstitialsOpen());
}

TEST_F(ApplicationTest, InterstitialsAreOpenFromTheStartOnceTheFirstBotTournamentIsBehind) {
    Launch(0, 0, [](IPlayerProgress& saved) { saved.Onboarding()->CompleteFirstBotTournament(); });
    EXPECT_TRUE(InterstitialsOpen());
}

}  // namespace
}  // namespace Brennik::Tolvik
