/*
 * Prepares a round and carries it up to the draw. DuelResetState works behind the closed cover: it
 * replaces the opponent, builds or keeps the player, and resets arena, health and camera.
 * DuelPrepareOpponentState gives the bot its stats and fills the screens, DuelIntroState opens the
 * cover and moves the camera in, and DuelPreDuellingState waits for the player to draw. The
 * characters and their infos pass through the blackboard, so each state relies on the one before
 * it having finished.
 */
#include "modes/duel/states/round_start.h"

#include "bots/dirad/dirad_extender.h"
#include "bots/dirad/dirad_state_machine.h"
#include "characters/character_builder.h"
#include "characters/look/character_visuals.h"
#include "common/application_environment.h"
#include "common/dynamic_content.h"
#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "modes/duel/duel_blackboard.h"
#include "modes/duel/states/duelling.h"
#include "modes/duel/states/tournament_end.h"
#include "platform/audio/game_music_player.h"
#include "platform/input/local_player_input.h"
#include "platform/localization/game_localization.h"
#include "platform/quality/memory.h"
#include "ui/dialogue/dialogue_events.h"

namespace Brennik::Tolvik {

namespace {

constexpr int DuelsBetweenMonkeyModes = 7;
constexpr int DuelsWithWeaponHint = 3;
constexpr float MoveInTime = 1;       // from the establishing shot to the duellists
constexpr float DrawAreaTop = 0.75f;  // of the screen's height; the HUD lies above

/// One name always brings the same character. A draw that names nobody leaves the choice to the spawner.
Sponkler GetRandomSponklerBySeed(uint64_t seed) {
    const int countWithAny = int(Sponklers::All().size()) + 1;
    return Sponkler(RandomStream(seed).Range(0, countWithAny));
}

Ref<Material> BodyMaterial(const DuelBlackboard& duel, ColorMode mode) {
    return duel.colorModeMaterialAsset ? duel.colorModeMaterialAsset->Get(mode) : nullptr;
}

/// Leaves a duellist unable to hurt or be hurt until the draw.
void StandEasy(Character& character) {
    character.ResetAim();
    character.ResetWeapon();
    // Given back in two steps: DuelPreDuellingState enables the input, while movement, shooting
    // and the end of god mode wait for DuelDuellingState.
    character.SetFreeMovementEnabled(false);
    character.SetGodModeEnabled(true);
    character.SetInputEnabled(false);
    character.SetShootEnabled(false);
    character.ResetBodyPartHits();
    character.ResetOutOfBoundsRestrictor();
}

bool IsPlayerDrawing() {
    // Presses meant for the pause menu, and the Escape key, must not start the fight.
    if (GameplayPausePresenter::IsPaused() || !Input::AnyHeld() || Input::IsHeld(Key::Escape)) return false;
    // Height is taken as a share of the screen: on one 1000 high, a touch at 700 draws and one at
    // 750 does not.
    const auto isLow = [](Vec2 position) { return position.y / Screen::Size().y < DrawAreaTop; };
    // The space bar is a finger of its own, wherever the mouse lies.
    return isLow(Input::PointerPosition()) || std::ranges::any_of(Input::Touches(), isLow, &Touch::position);
}

}  // namespace

Routine DuelResetState::Enumerator() {
    DuelBlackboard& duel = Blackboard();
    co_await duel.DuelUIFacade.Transition.ShowSequence();
    co_await RemoveOpponent();
    // The player comes first, because the bot takes PlayerInfo as its target. If either spawner
    // yields no character, the tournament is torn down instead of going on without a duellist.
    if (!SetUpPlayer() || !SetUpOpponent()) co_return ChangeState<DuelTearDownState>();
    co_await ResetArena();

    // Copied before the winner is cleared. The kill time and opponent stats stay in SubSession
    // until the new round overwrites them.
    duel.Session.previous = duel.SubSession;
    duel.SubSession.winner.clear();
    duel.PlayerRecorder.BeginSession();
    ResetDuellists();
    ResetCamera();
    ChangeState<DuelPrepareOpponentState>();
}

bool DuelResetState::SetUpPlayer() {
    DuelBlackboard& duel = Blackboard();
    const Ref<WeaponItem> weapon = duel.weaponCase->GetWeaponBySkin(duel.weaponSkin);
    // Once built, the character is kept for later rounds, but it needs its weapon anew because
    // DuelCleanUpState unequipped every hand.
    if (duel.Player) {
        duel.Player->InitializeWeapon(weapon);
        return true;
    }

    DynamicCharacterSpawner& spawner = *duel.spawners[0];
    // In other modes the spawner is left to its own choice.
    if (ApplicationEnvironment::Mode() == EnvironmentMode::Full) {
        spawner.Select(duel.progress->Collectables()->SelectedSponkler());
    }
    spawner.Activate();
    if (!spawner.FirstTarget()) return false;

    duel.Player = CharacterBuilder(spawner.FirstTarget())
                      .Weapon(weapon)
                      .Input(std::make_shared<LocalPlayerInput>())
                      .Effects(duel.effects)
                      .Material(BodyMaterial(duel, duel.progress->Profile()->GetColorMode()))
                      .Build();
    duel.PlayerInfo = duel.Player->GetInfo();
    duel.PoseController->AddConstraintGroup(duel.Player->PoseConstraints(), true);
    duel.pausePresenter.SetCharacter(duel.Player->Identifier(), duel.progress->Profile()->GetColorMode());
    return true;
}

Routine DuelResetState::RemoveOpponent() {
    DuelBlackboard& duel = Blackboard();
    if (!duel.Opponent) co_return;
    // The constraints are taken off while the character still exists; after the teardown the
    // controller would be left holding those of a vanished one.
    duel.PoseController->RemoveConstraintGroup(duel.Opponent->PoseConstraints());
    duel.spawners[1]->Teardown();
    // Lets the frame of the teardown finish before the same spawner is activated again.
    co_await EndOfFrame();
}

bool DuelResetState::SetUpOpponent() {
    DuelBlackboard& duel = Blackboard();
    DynamicCharacterSpawner& spawner = *duel.spawners[1];
    if (ApplicationEnvironment::Mode() == EnvironmentMode::Full) {
        spawner.Select(GetRandomSponklerBySeed(Hash(duel.tournamentInfo.OpponentStats().name)));
    }
    spawner.Activate();
    if (!spawner.FirstTarget()) return false;

    const auto bot = std::make_shared<DiradExtender>();
    // The bot gets its limits and target here; its stats follow in DuelPrepareOpponentState.
    bot->Limits(duel.tournamentInfo.Presets.GetDiradLimits()).Target(duel.PlayerInfo);
    duel.Opponent = CharacterBuilder(spawner.FirstTarget())
                        .Weapon(duel.weaponCase->RandomSkin())
                        .Effects(duel.effects)
                        .Material(BodyMaterial(duel, ColorMode::Default))
                        .Extend(bot)
                        .Build();
    duel.OpponentInfo = duel.Opponent->GetInfo();
    duel.PoseController->AddConstraintGroup(duel.Opponent->PoseConstraints(), true);
    return true;
}

Routine DuelResetState::ResetArena() {
    const DuelBlackboard& duel = Blackboard();
    const Ref<DuelArena> arena = duel.CurrentArena;
    arena->SetPlayer1(duel.Player);
    arena->SetPlayer2(duel.Opponent);
    // Set ahead of StandEasy, since the wait below can last several frames in which the new
    // opponent should stay put.
    duel.Opponent->SetFreeMovementEnabled(false);
    while (!duel.PlayerInfo.IsInitialized() || !duel.OpponentInfo.IsInitialized()) co_await NextFrame();

    // The wish is passed on before ResetMode and the entry type is read after it. A Standard entry
    // leaves the debt standing for the next round.
    arena->EnableFullMonkeyMode(IsMonkeyModeEnabled());
    co_await arena->ResetMode();
    if (arena->EntryType() != EntryModeType::Standard) duel.progress->Gameplay()->SetIswaitingForAMonkeyMode(false);
    if (duel.Backdrops) duel.Backdrops->SetActiveBackdrop(arena->EnvironmentMode());
}

// Every few duels the player is owed an unusual entry, and stays owed until an arena has one.
bool DuelResetState::IsMonkeyModeEnabled() {
    IPlayerProgress& progress = *Blackboard().progress;
    const std::shared_ptr<GameplayStatsProgressData> gameplay = progress.Gameplay();
    // At 14 duels played the remainder is 0 and the debt is noted. If the arena then offers a
    // Standard entry, the flag still holds at 15 and 16, although their remainders are 1 and 2. A
    // level with identifier 1 adds no debt, but one noted earlier still counts.
    if (progress.CurrentLevel()->Identifier() > 1 && gameplay->DuelsPlayed() % DuelsBetweenMonkeyModes == 0) {
        gameplay->SetIswaitingForAMonkeyMode(true);
    }
    return gameplay->IsWaitingForAMonkeyMode();
}

void DuelResetState::ResetDuellists() {
    const DuelBlackboard& duel = Blackboard();
    const float fullHealth = duel.progress->Stats()->Health();
    const bool isFirstRound = duel.Session.wins == 0;
    // After a win the player goes on with the health that the fight and the healing left, while
    // each new opponent gets a randomized amount.
    if (isFirstRound) duel.Player->ResetHealth(fullHealth);
    duel.Opponent->ResetHealth(isFirstRound ? fullHealth : DynamicContent::GetRandomizedOpponentHealth(fullHealth));
    duel.PoseController->ResetAllPoseRotations();
    StandEasy(*duel.Player);
    StandEasy(*duel.Opponent);
}

void DuelResetState::ResetCamera() {
    DuelCamera& camera = *Blackboard().CameraController;
    DuelArena& arena = *Blackboard().CurrentArena;
    camera.SetActiveCamera(DuelCameraAngle::Establishing);
    arena.CameraSetup()->SetEntryModePositionOffset(arena.EntryModeCameraSetting().PoiPreDuelOffset());
    // The camera outlives the round, so without this the points of the last arena would remain
    // beside the new ones. DuelDuellingState later ties the points to the duellists.
    camera.ClearTargets(DuelCameraAngle::Gameplay);
    for (const Ref<CameraTarget>& target : arena.CameraSetup()->GameplayPoi()) {
        camera.AddTarget(DuelCameraAngle::Gameplay, {target->Owner()});
    }
}

void DuelPrepareOpponentState::Enter() {
    DuelBlackboard& duel = Blackboard();
    const PlayerStats& preset = duel.tournamentInfo.OpponentStats();
    // The opponent was built afresh for this round, so its bot has to be given the stats each
    // time, before the fight begins.
    duel.Opponent->GetComponent<DiradStateMachine>()->Blackboard().Stats = preset;
    duel.SubSession.opponentStats = preset;

    DuelTournamentInfoPresenter& info = duel.tournamentInfoPresenter;
    info.SetOpponentInfo(Unicode::ToUpper(preset.name), GameLocalization::GetRank(int(preset.rank)), preset.country);
    info.SetPortraits(duel.Player->Identifier(), duel.progress->Profile()->GetColorMode(), duel.Opponent->Identifier());
    info.SetTournamentInfo(duel.tournamentInfo.PlayersRemaining(), duel.tournamentInfo.RoundsRemaining());

    const auto colorOf = [&](Ref<Character> character) {
        return MatCapColor(character->Visuals()->ColorIndex()).ToColor(*duel.matcapTexture);
    };
    // Bound again every round, because OpponentInfo was replaced together with the opponent and
    // the HUD would otherwise show the last one.
    duel.DuelUIFacade.SetPlayer1(duel.progress->Profile()->Name(), colorOf(duel.Player), duel.PlayerInfo);
    duel.DuelUIFacade.SetPlayer2(preset.name, colorOf(duel.Opponent), duel.OpponentInfo);
    duel.DuelUIFacade.Health.UpdatePlayerHealthVisibility(true, true);
}

Routine DuelPrepareOpponentState::Enumerator() {
    co_await Blackboard().DuelUIFacade.Transition.ShowSequence();
    co_await Blackboard().tournamentInfoPresenter.DisplayTournamentSequence();
    GameMusicPlayer::Instance()->OnEnterPreDuelSuspense();
    ChangeState<DuelIntroState>();
}

void DuelIntroState::Enter() {
    GameMusicPlayer::Instance()->OnEnterDuel();
    // Counted at the intro, so Session.duels includes the round being played, while DuelsPlayed in
    // the progress grows in DuelCleanUpState.
    ++Blackboard().Session.duels;
}

Routine DuelIntroState::Enumerator() {
    DuelBlackboard& duel = Blackboard();
    // Targets are set while the cover is still closed, so the duellists have them when the arena
    // comes into view.
    duel.Player->SetTarget(duel.Opponent->PoseAimTarget());
    duel.Opponent->SetTarget(duel.Player->PoseAimTarget());
    co_await duel.DuelUIFacade.Transition.HideSequence();
    // With an establishing duration of 2 seconds, the player's taunt begins 3 seconds after the
    // cover has opened. A Fling entry goes without the taunt and straight on to the draw.
    co_await Seconds(duel.CameraController->GetDuration(DuelCameraDataType::Establishing));
    duel.CameraController->SetActiveCamera(DuelCameraAngle::Gameplay);
    co_await Seconds(MoveInTime);
    if (duel.CurrentArena->EntryType() != EntryModeType::Fling) {
        co_await duel.Player->AnimateSoftbody(AnimationCategory::Taunt);
    }
    ChangeState<DuelPreDuellingState>();
}

void DuelPreDuellingState::Enter() {
    DuelBlackboard& duel = Blackboard();
    duel.IsPauseEnabled = true;
    // Stays off through the fight until DuelDeathState turns it on again after the dance. Another
    // way out of the fight would have to do the same.
    MemoryHandler::DisableGarbageCollection();
    duel.Player->SetInputEnabled(true);
    duel.Opponent->SetInputEnabled(true);
    duel.DuelUIFacade.HealthVisibility(true);
    duel.DuelUIFacade.DuelHintVisibility(true);
    if (IsFirstDuel()) DialogueEvents::TriggerHint(DialogueEvents::Key::GameplayDrawHint, true);
    ShowWeaponHint(duel.weaponCase->GetWeaponName());
}

void DuelPreDuellingState::OnUpdate() {
    if (IsPlayerDrawing()) ChangeState<DuelDuellingState>();
}

void DuelPreDuellingState::Exit() {
    GameMusicPlayer::Instance()->OnExitPreDuelSuspense();
    // DuelsPlayed does not grow before DuelCleanUpState, so the answer is the same as in Enter and
    // a hint that was shown is also taken away.
    if (IsFirstDuel()) DialogueEvents::TriggerHint(DialogueEvents::Key::GameplayDrawHint, false);
    DuelUIFacade& ui = Blackboard().DuelUIFacade;
    ui.DuelHintVisibility(false);
    ui.SetShootVisibility(false);
    ui.HideShootHint();
}

bool DuelPreDuellingState::IsFirstDuel() const { return Blackboard().progress->Gameplay()->DuelsPlayed() == 0; }

// These two weapons are charged by holding, which nobody would guess.
void DuelPreDuellingState::ShowWeaponHint(WeaponName weaponName) {
    DuelBlackboard& duel = Blackboard();
    if (weaponName != WeaponName::Crossbow && weaponName != WeaponName::KOGun) return;
    // Shown at 0, 1 and 2 duels with the weapon and no longer at 3. The count is raised after each
    // duel by DuelCleanUpState, in Full mode.
    if (duel.progress->Gameplay()->GetTimesPlayedWithWeapon(weaponName) >= DuelsWithWeaponHint) return;
    duel.DuelUIFacade.SetShootVisibility(true);
    duel.DuelUIFacade.ShowShootHint(
        Unicode::ToUpper(GameLocalization::GetTranslation(fmt::format("Onboarding/{0}/Hint", weaponName))));
}

}  // namespace Brennik::Tolvik
