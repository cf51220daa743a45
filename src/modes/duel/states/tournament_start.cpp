/*
 * Leads from the saved medkits to the point where a round can be set up: opponents are found, the
 * source of arenas is settled, the arena is built and the camera is aimed at it. Each state passes
 * its result on through the blackboard, as ladder presets, arena feed or current arena, and then
 * changes to the next. The last state dereferences the current arena, so one must exist by then.
 * Outside the full environment, further tournaments come back in at the arena change or the init
 * state and keep the opponents already found.
 */
#include "modes/duel/states/tournament_start.h"

#include "common/application_environment.h"
#include "common/dynamic_content.h"
#include "menus/settings/name_dialog.h"
#include "modes/duel/arena/duel_select_arena_ui.h"
#include "modes/duel/duel_blackboard.h"
#include "modes/duel/states/change_weapon.h"
#include "modes/duel/states/round_start.h"
#include "modes/duel/states/tournament_end.h"
#include "online/backend/remote_services.h"
#include "online/matchmaking/matchmaking_service.h"
#include "platform/localization/game_localization.h"

namespace Brennik::Tolvik {

namespace {

constexpr const char* BotCountry = "01";

// Falls back to the built-in bots outside the full environment, without a service, or until the
// first bot tournament is completed. Another mode therefore implies that the service exists, which
// the caller relies on when it dereferences it.
MatchmakingMode GetEffectiveMatchmakingMode(IPlayerProgress& progress) {
    const Ref<MatchmakingService> service = MatchmakingLocator::Service();
    const bool isMatched = ApplicationEnvironment::Mode() == EnvironmentMode::Full && service &&
                           progress.Onboarding()->IsFirstBotTournamentCompleted();
    return isMatched ? service->ResolveMatchmakingMode() : MatchmakingMode::HardcodedBots;
}

}  // namespace

void DuelLoadState::Enter() {
    DuelBlackboard& duel = Blackboard();
    DuelTournamentHealthPresenter& health = duel.DuelUIFacade.Health;
    health.UpdateRefillCount(duel.progress->Consumable()->GetValue(ConsumableTypes::Medkits));
    health.UpdateRefillSize(float(DynamicContent::MedkitSize()));
    health.UpdateRefillValue(duel.progress->Stats()->Medkit());
    // Makes DuelInitState go to the weapon change first when running in the auto environment.
    duel.IsTimeToChangeWeapon = true;
    ChangeState<DuelMatchmakingState>();
}

Routine DuelMatchmakingState::Enumerator() {
    TournamentInfo& tournament = Blackboard().tournamentInfo;
    const MatchmakingMode mode = GetEffectiveMatchmakingMode(*Blackboard().progress);
    if (mode == MatchmakingMode::HardcodedBots) {
        Log::Info("Matchmaking mode {0}. Fallback to default opponents.", mode);
        NameHardcodedBots();
    } else {
        // Awaited so that the sign-in is settled before the search starts. If the player declines
        // to give a name, the search still goes ahead.
        if (mode == MatchmakingMode::OnlinePlay) co_await GoOnlineSequence();
        Log::Info("Fetching opponents from matchmaking service..");
        // The number of opponents to find is that of the presets already in the ladder, which the
        // found ones then replace.
        co_await MatchmakingLocator::Service()->FindDiradCandidates(
            mode, tournament.Rounds(), [&tournament](PlayerStatsCollection found) { tournament.Presets = found; });
    }
    ChangeState<DuelSelectArenaState>();
}

void DuelMatchmakingState::NameHardcodedBots() {
    // A reference, so the ladder's own entries are renamed in place and their other stats stay.
    std::vector<PlayerStats>& presets = Blackboard().tournamentInfo.Presets.AllPresets();
    const std::vector<std::string> names = GameLocalization::GetHardcodedBots(int(presets.size()));
    for (size_t i = 0; i < presets.size(); ++i) {
        // There must be a name for each preset: at() throws when the list is shorter.
        presets[i].name = names.at(i);
        presets[i].country = BotCountry;
        presets[i].rank = Rank::Rank0;
    }
}

Routine DuelMatchmakingState::GoOnlineSequence() {
    const std::shared_ptr<ProfileProgressData> profile = Blackboard().progress->Profile();
    if (!profile->HasUpdatedName()) {
        UpdatePlayerNamePresenter dialog(profile->Name(), DynamicContent::Country());
        co_await dialog.PromptSequence();
        // Nothing is saved after a cancelled prompt, so the player is asked again next time, and
        // the sign-in is skipped.
        if (!dialog.HasUpdatedName()) co_return;

        profile->SetPlayerName(dialog.GetName());
        profile->SetHasUpdatedName(true);
        profile->SetPlayerCountry(dialog.GetCountry());
        profile->SetHasUpdatedFlag(true);
    }
    co_await TrySignInIfNotSignedIn();
}

Routine DuelMatchmakingState::TrySignInIfNotSignedIn() {
    const Ref<IAuthService> auth = RemoteServicesLocator::AuthService();
    if (auth->IsUserValid()) co_return;

    Log::Info("AuthUser not valid. Try sign-in!");
    const auto isFinished = std::make_shared<bool>(false);  // the answer may come after the scene has gone
    // The callback shares ownership of the flag and touches nothing of this state. It ignores the
    // user it is given, so an unsuccessful answer ends the wait too.
    auth->SignInAsync([isFinished](const AuthUser&) { *isFinished = true; });
    while (!*isFinished) co_await NextFrame();
    MatchmakingLocator::Service()->PostStatsAsync();
}

void DuelSelectArenaState::Enter() {
    const DuelBlackboard& duel = Blackboard();
    const std::vector<Template>& arenas = duel.debugInfo->DebugArenaList();
    if (duel.CurrentArena) {
        const auto match = std::ranges::find_if(arenas, [&](const Template& arena) {
            // A partial match is enough: an arena named "Dock" would be found in a template named
            // "Dock_Night".
            return arena.Name().find(duel.CurrentArena->Name()) != std::string::npos;
        });
        // An empty template tells OnSelectArena to stay with the arena in the scene.
        OnSelectArena(match == arenas.end() ? Template() : *match);
    } else if (ApplicationEnvironment::Mode() == EnvironmentMode::Auto) {
        tempUI = StateMachine().Owner()->AddComponent<DuelSelectArenaUI>();
        tempUI->arenas = arenas;
        tempUI->OnSelectArena.Add(this, &DuelSelectArenaState::OnSelectArena);
    } else {
        ChangeState<DuelChangeArenaState>();
    }
}

void DuelSelectArenaState::Exit() {
    // The selection UI exists only if Enter had to ask; the other paths have nothing to undo.
    if (!tempUI) return;
    tempUI->OnSelectArena.Remove(this, &DuelSelectArenaState::OnSelectArena);
    Destroy(tempUI);
}

// A given template becomes the whole feed. Without one, an arena already in the scene is kept, and
// if there is none either, the feed is left as it was.
void DuelSelectArenaState::OnSelectArena(Template arena) {
    DuelBlackboard& duel = Blackboard();
    if (arena) {
        duel.arenaFeed = ArenaFeed(std::vector{arena});
    } else if (duel.CurrentArena) {
        duel.arenaFeed.UseSceneArenaOnly = true;
    }
    ChangeState<DuelChangeArenaState>();
}

Routine DuelChangeArenaState::Enumerator() {
    DuelBlackboard& duel = Blackboard();
    if (!duel.arenaFeed.UseSceneArenaOnly) {
        if (duel.CurrentArena) {
            co_await duel.CurrentArena->Cleanup();
            // The blackboard is emptied before the object is destroyed, so it doesn't keep a
            // reference to the old arena.
            Destroy(std::exchange(duel.CurrentArena, {})->Owner());
        }
        // Lets the frame finish before the next arena is built; the second wait below does the
        // same before the new one is used.
        co_await EndOfFrame();

        const Template next = duel.arenaFeed.Next();
        if (!next) {
            Log::Error("No arena template is available");
            // Without an arena no round can start, so the duel ends here and the host is told by
            // the tear-down.
            co_return ChangeState<DuelTearDownState>();
        }
        duel.CurrentArena = Instantiate<DuelArena>(next);
        co_await EndOfFrame();
    }
    ChangeState<DuelInitState>();
}

void DuelInitState::Enter() {
    const DuelBlackboard& duel = Blackboard();
    // Cleared first, or the previous arena's point of interest would stay in the shot.
    duel.CameraController->ClearTargets(DuelCameraAngle::Establishing);
    duel.CameraController->AddTarget(DuelCameraAngle::Establishing,
                                     duel.CurrentArena->CameraSetup()->EstablishingShotPoi());
    if (ApplicationEnvironment::Mode() == EnvironmentMode::Auto && duel.IsTimeToChangeWeapon) {
        ChangeState<DuelChangeWeaponState>();
    } else {
        ChangeState<DuelResetState>();
    }
}

}  // namespace Brennik::Tolvik
