/*
 * Takes the application from launch to its first playable state. Boot repairs the save and settles
 * the picture quality, then load brings in the levels, plays the splash and installs the services
 * through their locators. The order matters throughout, because later steps use the services and
 * the loading presenter that earlier ones create. A first session passes through the welcome
 * screen, and both ways end in the same choice between tutorial and menu.
 */
#include "app/states/start_up.h"

#include "app/screens/splash.h"
#include "app/states/game_hosts.h"
#include "app/states/main_menu.h"
#include "common/dynamic_content.h"
#include "engine/device/window.h"
#include "framework/scenes/scene_helper.h"
#include "menus/ads/ads_status_handler.h"
#include "menus/shop/shop.h"
#include "online/matchmaking/matchmaking_service.h"
#include "online/matchmaking/search_state_handler.h"
#include "online/rating/rate_game.h"
#include "online/telemetry/engine_analytics_service.h"
#include "online/telemetry/form_records.h"
#include "platform/audio/game_audio.h"
#include "platform/names/name_validation_service.h"
#include "platform/quality/screen_utils.h"
#include "progression/ads/paced_ads_service.h"

namespace Brennik::Tolvik {

using namespace Helpers;
using namespace Quality;

namespace {

constexpr float MinimumDelayBetweenAds = 0.25f;

// Shared by the load and welcome states, so a new player is sent on by the same rule as a
// returning one. A clean onboarding state means the tutorial.
void EnterTutorialOrMainMenu(States::AbstractStateMachine<ApplicationBlackboard>& machine) {
    if (machine.Blackboard().playerProgress->Onboarding()->State() == OnboardingState::Clean) {
        machine.ChangeState<ApplicationTutorialState>();
    } else {
        machine.ChangeState<ApplicationMainMenuState>();
    }
}

}  // namespace

void ApplicationBootState::Enter() {
    // Comes before the settings are read, so the quality is chosen from repaired data.
    Blackboard().playerProgress->Validate();
    SettingsProgressData& settings = *Blackboard().playerProgress->Settings();
    if (AutoDetectAndApplyQuality(settings)) {
        // The device's data is posted when a quality was detected, not on starts that reuse the
        // saved one.
        StatsBroadcasterLocator::Service()->PostRoutine(std::make_shared<DeviceInfoBroadCasterData>());
    } else {
        ApplySavedQuality(settings);
    }
    ChangeState<ApplicationLoadState>();
}

bool ApplicationBootState::AutoDetectAndApplyQuality(SettingsProgressData& settings) const {
    const ApplicationBlackboard& board = Blackboard();
    // Without a configuration or quality levels nothing can be detected, and the caller falls back
    // on the saved quality.
    if (!board.chooserConfig || !board.quality) return false;
    // Both must hold: a choice saved under another quality version is made anew, even though a
    // level is stored.
    if (settings.HasSelectedQuality() && settings.HasCorrectQualityVersion()) return false;

    const QualityChooser chooser(board.chooserConfig, DeviceConfig::Measure(), board.quality);
    // When no level qualifies the lowest applies, and the next start chooses again.
    const int index = chooser.DetermineQualityLevel();
    QualitySettingsHelper::ChangeQualitySettings(index, board.quality);
    settings.SetQuality(index);
    return true;
}

void ApplicationBootState::ApplySavedQuality(const SettingsProgressData& settings) const {
    // Read before the level is applied, to tell afterwards whether it changed the resolution.
    // Going from 1 to 0.75 skips the announcement below, while staying at 1 makes it, so it isn't
    // sent twice.
    const float scale = ScreenUtils::ScreenResolutionScale();
    if (settings.HasSelectedQuality())
        QualitySettingsHelper::ChangeQualitySettings(settings.Quality(), Blackboard().quality);
    // A level that changed the resolution has announced it.
    if (ScreenUtils::ScreenResolutionScale() == scale)
        ScreenEvents::ResolutionChanged(Screen::Width(), Screen::Height());
}

void ApplicationLoadState::Enter() {
    // Installed on entry, so the configuration and the filters are in place before InstallServices
    // initializes the shop.
    ShopLocator::SetService(std::make_shared<ShopService>(Blackboard().playerProgress.get()));
    ShopLocator::Service()->ApplyConfig(Blackboard().shopConfig);
    ShopLocator::Service()->SetGroupFilters(DynamicContent::ShopGroupFilter());
}

Routine ApplicationLoadState::Enumerator() {
    ApplicationBlackboard& board = Blackboard();
    IPlayerProgress& progress = *board.playerProgress;
    // The levels are loaded first, since the colour applied next belongs to one of them.
    co_await board.unlockables->LoadSequence(&progress);
    board.ApplyLevelColor();

    // Once for the splash's own sounds, and again for a start without it, which loads the sound meanwhile.
    const bool isMuted = progress.Settings()->AudioMode() == 0;
    GameAudio::Mute(isMuted);
    co_await SplashScreenSequence();
    GameAudio::Mute(isMuted);

    // Must exist before any change of state below, because Exit uses it, as do the states that
    // follow.
    board.loadingPresenter = std::make_unique<LoadingPresenter>();
    SceneHelper::SetActiveScene("Application");
    Log::Info("Load time: {}", Time::RealNow());

    AnalyticsLocator::SetService(std::make_shared<EngineAnalyticsService>());
    AnalyticsLocator::Service()->TriggerAppStartEvent();
    AnalyticsLocator::Service()->TriggerDeviceInfoEvent();
    co_await ValidateLanguage();
    // Has to finish before the name is checked, because it installs the name validation service
    // used there.
    co_await InstallServices();

    ProfileProgressData& profile = *progress.Profile();
    // The saved name is checked at each start, and the result replaces it in the profile.
    profile.SetPlayerName(NameValidationLocator::Service()->FixInvalidText(profile.Name(), ValidationMode::Full));
    GameLocalization::OnLanguageChanged();  // texts that name the player, the level or the rank can now be right
    board.textureChanger.ChangeTextures(progress.CurrentLevel()->Identifier());
    // Set once the services, the name and the textures are ready, just before the first playable
    // state is chosen.
    board.IsInitialized = true;
    RateGame::Init();

    // The first session goes through the welcome screen, which then makes the same choice as the
    // other branch.
    if (progress.Sessions() == 1) {
        ChangeState<ApplicationWelcomeState>();
    } else {
        EnterTutorialOrMainMenu(StateMachine());
    }
}

// Uncovers the screen for whichever state comes next, using the presenter that the routine
// created.
void ApplicationLoadState::Exit() { Blackboard().loadingPresenter->SetMode(LoadingMode::Background); }

Routine ApplicationLoadState::SplashScreenSequence() {
    co_await CustomSplashLocator::Service()->RunWholeSplashSequence();
    co_await SceneHelper::UnloadScene("Splash");
    // The runner may still be working when the splash is over, so the start waits for it. A scene
    // without one goes on at once.
    const Ref<ApplicationBootRunner> runner = Scenes::Find<ApplicationBootRunner>();
    while (runner && !runner->IsReady()) co_await NextFrame();
}

Routine ApplicationLoadState::ValidateLanguage() {
    // A code saved by a build with other texts has been replaced by English already, but says so only here.
    const std::string code = GameLocalization::GetRememberedLanguageCode();
    // A language needs texts in the build and must also be allowed by the dynamic content. If
    // either fails, the game switches to English and waits a second before going on.
    if (GameLocalization::HasTexts(code) && DynamicContent::IsLanguageAvailable(code)) co_return;
    Log::Warning("Language {} is not available, fallbacking to en", code);
    GameLocalization::SetLanguage("en");
    co_await Seconds(1);
}

Routine ApplicationLoadState::InstallServices() {
    // Awaited before the other services are set up; its configuration and filters were applied in
    // Enter.
    co_await ShopLocator::Service()->Initialize();

    IPlayerProgress& progress = *Blackboard().playerProgress;
    // Held as a shared pointer because the ads status handler is given the same settings object.
    const std::shared_ptr<SettingsProgressData> settings = progress.Settings();
    AdsLocator::SetService(std::make_shared<AdsService>(MinimumDelayBetweenAds, settings->AdsConsentGiven()));
    AdsLocator::Service()->SetAdsConfig(DynamicContent::GetAdsConfig());
    // Interstitials stay off until the first bot tournament is completed, and this is decided from
    // the progress at start.
    AdsLocator::Service()->SetInterstitialEnabled(progress.Onboarding()->IsFirstBotTournamentCompleted());
    // The handlers live in the scene and may be absent; the services are installed and configured
    // regardless.
    if (const auto handler = Scenes::Find<AdsStatusHandler>()) handler->Initialize(AdsLocator::Service(), settings);

    MatchmakingLocator::Service()->SetOfflineConfig(DynamicContent::GetMatchmakingOfflineConfig());
    if (const auto handler = Scenes::Find<MatchmakingSearchStateHandler>()) {
        handler->Initialize(MatchmakingLocator::Service());
    }

    NameValidationLocator::SetService(std::make_shared<NameValidationService>());
}

void ApplicationWelcomeState::Enter() {
    // Reset on entry, so that a key left from an earlier visit can't end the waiting at once.
    presenterActionKey = MenuSectionActions::None;
    privacyPresenter.emplace(Blackboard().playerProgress.get());
    welcomePresenter.emplace();
    // Each broadcast overwrites the key, so the routine sees the latest action when it polls once
    // a frame.
    welcomePresenter->OnBroadcast.Add(this, [this](MenuSectionActions key) { presenterActionKey = key; });
}

Routine ApplicationWelcomeState::Enumerator() {
    co_await welcomePresenter->ShowSequence();
    while (presenterActionKey == MenuSectionActions::None) co_await NextFrame();
    // After the prompt the key still reads Privacy, so the loop below keeps waiting until Back
    // arrives. If Back came first, both this step and that loop are passed without a pause.
    if (presenterActionKey == MenuSectionActions::Privacy) co_await privacyPresenter->PromptSequence();
    while (presenterActionKey != MenuSectionActions::Back) co_await NextFrame();
    welcomePresenter->Visibility(false);
    EnterTutorialOrMainMenu(StateMachine());
}

}  // namespace Brennik::Tolvik
