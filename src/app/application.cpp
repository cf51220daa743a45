/*
 * Brings the application up and takes it down again. The start sequence copies the designer's
 * assets from the state machine to the blackboard, registers the services, waits for the remote
 * ones and only then enters the boot state. From then on the machine answers the parameters of
 * localized texts out of the player's progress, and saves that progress when the window loses
 * focus, provided it has been initialized.
 */
#include "app/application.h"

#include "app/screens/save_notice.h"
#include "app/states/start_up.h"
#include "common/application_environment.h"
#include "common/dynamic_content.h"
#include "engine/device/host.h"
#include "menus/navigation/ui_facade.h"
#include "online/backend/remote_services.h"
#include "online/matchmaking/matchmaking_service.h"
#include "platform/localization/formatting_utils.h"
#include "progression/player_progress_storage.h"

namespace Brennik::Tolvik {

// The progress exists from the start, so the methods below use it without a null test. The assets
// stay empty until StartSequence fills them in.
ApplicationBlackboard::ApplicationBlackboard() : playerProgress(std::make_unique<PlayerProgressStorage>()) {}

Ref<SponklerLevelAsset> ApplicationBlackboard::CurrentLevelAsset() const {
    return unlockables->GetLevelByIdentifier(playerProgress->CurrentLevel()->Identifier());
}

Ref<SponklerGameModeAsset> ApplicationBlackboard::SelectedGameMode() const {
    const Ref<SponklerLevelAsset> level = CurrentLevelAsset();
    return level ? level->GetGameModeByIdentifier(playerProgress->CurrentGameModeIdentifier()) : nullptr;
}

void ApplicationBlackboard::ApplyLevelColor() const {
    if (const Ref<SponklerLevelAsset> level = CurrentLevelAsset()) colorAsset->SetValue(level->GetColor());
}

Routine ApplicationStateMachine::StartSequence() {
    ApplicationEnvironment::SetMode(EnvironmentMode::Full);
    ApplicationBlackboard& board = CreateBlackboard();
    board.armory = armory;
    board.quality = extraQualitySettings;
    board.chooserConfig = qualityChooserConfig;
    board.unlockables = unlockables;
    board.colorAsset = themeColorAsset;
    board.shopConfig = shopConfig;

    // Comes after the blackboard is made, because GetParameterValue reads the progress from it.
    GameLocalization::AddParameterSource(this);
    // The search comes first so that a second start doesn't add another notice to the one kept
    // alive.
    if (!Scenes::Find<SaveNotice>()) Scenes::KeepAlive(Instantiate(Template::Load("ui/app/save_notice")));
    Host::FocusChanged().Add(this, &ApplicationStateMachine::OnFocusChanged);

    RemoteConfigLocator::SetService(std::make_shared<CloudRemoteConfig>());
    DynamicContent::FetchFromRemote();
    // The services arrive some frames later, so the loop looks for them once a frame. Matchmaking
    // takes its database service from the same locator and has to wait for them.
    RemoteServicesLocator::SetFromResolverAsync(CloudRemoteServicesResolver());
    while (!RemoteServicesLocator::Services()) co_await NextFrame();
    MatchmakingLocator::SetService(std::make_shared<MatchmakingService>(
        this, matchmakingPreset, RemoteServicesLocator::DatabaseService(), board.playerProgress.get()));

    co_await EndOfFrame();
    ChangeState<ApplicationBootState>();
}

void ApplicationStateMachine::OnFocusChanged(bool hasFocus) {
    if (hasFocus) return;
    if (Blackboard().IsInitialized) {
        Blackboard().playerProgress->Save();
    } else {
        Log::Warning("Trying to save before load/validation is ready");
    }
}

void ApplicationStateMachine::OnDestroy() {
    // Matchmaking was given a bare pointer to the progress that the blackboard owns, so it must be
    // torn down before that progress goes.
    if (const Ref<MatchmakingService> matchmaking = MatchmakingLocator::Service()) matchmaking->Teardown();
    MatchmakingLocator::Clear();
    UIFacade::Dispose();
    RemoteServicesLocator::SetFromServiceGroup(std::nullopt);
    GameLocalization::RemoveParameterSource(this);
}

std::string ApplicationStateMachine::GetParameterValue(std::string_view name) const {
    namespace Parameters = GameLocalization::Parameters;
    IPlayerProgress& progress = *Blackboard().playerProgress;
    if (name == Parameters::Level) return FormattingUtils::Digits(progress.CurrentLevel()->Identifier(), 2);
    if (name == Parameters::Name) return progress.Profile()->Name();
    // A text can ask for the rank before matchmaking is set up. It then gets the empty answer of
    // an unknown name.
    if (name == Parameters::Rank && MatchmakingLocator::Service()) {
        return GameLocalization::GetRank(int(MatchmakingLocator::Service()->GetRankProgress().rank));
    }
    return {};
}

REGISTER(ApplicationStateMachine)
REGISTER(ApplicationBootRunner)

}  // namespace Brennik::Tolvik
