/*
 * Plays out the end of a round and decides where the tournament goes next. DuelDeathState closes
 * the recording, then runs one sequence after another: the loser's camera, the winner's dance,
 * healing if there is a next round, and the cover, behind which a win is paid. They share the
 * outcome that Enumerator stores in the blackboard before the first of them. DuelCleanUpState does
 * its work in a single Enter: it clears weapons, counts the duel and picks the next state.
 */
#include "modes/duel/states/round_end.h"

#include "common/application_environment.h"
#include "common/dynamic_content.h"
#include "menus/navigation/ui_facade.h"
#include "modes/duel/duel_blackboard.h"
#include "modes/duel/states/round_start.h"
#include "modes/duel/states/tournament_end.h"
#include "modes/duel/states/tournament_start.h"
#include "platform/audio/game_audio.h"
#include "platform/audio/game_music_player.h"
#include "platform/quality/memory.h"
#include "progression/shop/shop_service.h"
#include "ui/particles/particle_events.h"
#include "weapons/weapon.h"

namespace Brennik::Tolvik {

namespace {

namespace Stinger = GameAudioKeys::UI::Stinger;

constexpr float StarDelay = 1;
constexpr float OutOfSightHaste = 3;  // how much sooner the death camera ends once the loser has left the arena
constexpr float LandingTimeout = 3;
constexpr float MinimumCelebration = 2;
constexpr float MinimumFinalCelebration = 4;
constexpr int RoundsLeftForShortCelebration = 3;

}  // namespace

void DuelDeathState::Enter() {
    DuelBlackboard& duel = Blackboard();
    // A surviving player is not stopped here; Enumerator does that for both after the dance.
    if (!duel.PlayerInfo.Body.Alive()) duel.Player->SetShooting(false);
    duel.Opponent->SetShooting(false);

    PlayerRecorder& recorder = duel.PlayerRecorder;
    recorder.RegisterShotCount(duel.PlayerInfo.Weapon.Shots());
    recorder.RegisterHits(duel.OpponentInfo.Body.BodyPartHits());
    // The fight can end before the weapon was raised, or with an aim recording still open after
    // the last shot. Both are closed with false, where the fight passes true, before EndSession
    // hands the recording over.
    recorder.EndReactionTimeTracking(false);
    recorder.EndAimTracking(-1, false);
    duel.PlayerStatsCalculator.AddRecording(recorder.EndSession());
}

Routine DuelDeathState::Enumerator() {
    DuelBlackboard& duel = Blackboard();
    duel.PoseController->Step();
    duel.duelOutcome = DuelOutcome(duel.Player, duel.Opponent);
    duel.duelOutcome.Winner()->LowerWeapon();
    GameMusicPlayer::Instance()->OnSponklerDeath();
    co_await DeathCameraSequence();

    duel.duelOutcome.Winner()->Confetti(true);
    GameMusicPlayer::Instance()->OnBeforeCelebrationDance();
    co_await CelebrationSequence();

    GameMusicPlayer::Instance()->OnBetweenDuelRound();
    duel.Player->SetShooting(false);
    duel.Opponent->SetShooting(false);
    duel.PoseController->SetIsAiming(false);
    // Collection was switched off when DuelPreDuellingState began. The fight and the dance are
    // over, so it may run again.
    MemoryHandler::EnableGarbageCollection();
    if (duel.IsAdvancing()) co_await HealingSequence();
    duel.GameMode->Communication()->Progress();

    // The cover runs on in a pause, and what follows it would bury the pause menu with the game still frozen.
    while (GameplayPausePresenter::IsPaused()) co_await NextFrame();
    duel.DuelUIFacade.Health.DisableButtons();
    co_await duel.DuelUIFacade.Transition.ShowSequence();
    // Counted on the closed cover: the coin counter comes out where the opponent's name is.
    if (duel.HasPlayerWon()) {
        duel.progress->Consumable()->Collect(ConsumableTypes::Coins, DynamicContent::CoinRewardDuelWin());
    }
    ChangeState<DuelCleanUpState>();
}

void DuelDeathState::Exit() {
    Blackboard().DuelUIFacade.HealthVisibility(false);
    Blackboard().duelOutcome.Winner()->Confetti(false);
}

bool DuelDeathState::IsInArena(Ref<Object> body) const {
    return Blackboard().CurrentArena->CameraSetup()->ArenaBounds().Contains(body->Position());
}

bool DuelDeathState::HasEarnedStar() const {
    const DuelBlackboard& duel = Blackboard();
    const GameModesData::Mode mode = duel.progress->CurrentLevel()->GameModes().Selected();
    // The fight has already counted this win. With 2 stars remaining, wins 1 and 2 earn one and
    // win 3 does not. Without a selected mode there is none to earn.
    return duel.HasPlayerWon() && mode && duel.Session.wins <= mode->StarsRemaining();
}

Routine DuelDeathState::DeathCameraSequence() {
    const DuelBlackboard& duel = Blackboard();
    const Ref<DuelCamera> camera = duel.CameraController;
    const Ref<Object> loser = duel.duelOutcome.Loser()->GetInfo().CenterOfMass;
    camera->FocusTarget(DuelCameraAngle::Loser, loser);
    // A loser already outside ends the sequence here, without stinger, star or camera switch.
    if (!IsInArena(loser)) co_return;

    GameAudio::PlayOneShot(Stinger::DeathCamera);
    camera->SetActiveCamera(DuelCameraAngle::Loser);
    float remaining = camera->GetDuration(DuelCameraDataType::Looser);
    if (HasEarnedStar()) {
        // The wait is taken out of the camera's time, not added to it: 2.5 seconds become 1 before
        // the star and 1.5 after. A duration of 0.6 is spent on the wait alone.
        const float delay = std::min(remaining, StarDelay);
        co_await Seconds(delay);
        duel.feedbackPlayer->CollectDeathStar(loser->Position(), camera->GetCamera());
        remaining -= delay;
    }
    while (remaining > 0) {
        const bool isInSight = IsInArena(loser);
        if (!isInSight) camera->FocusTarget(DuelCameraAngle::Loser, nullptr);
        // With 1.5 seconds left, a loser who stays out of sight ends the shot after half a second.
        remaining -= Time::Delta() * (isInSight ? 1 : OutOfSightHaste);
        co_await NextFrame();
    }
    GameMusicPlayer::Instance()->OnDeathCameraEnd();
}

Routine DuelDeathState::CelebrationSequence() {
    const DuelBlackboard& duel = Blackboard();
    const Ref<Character> winner = duel.duelOutcome.Winner();
    const Ref<Object> center = winner->GetInfo().CenterOfMass;
    const bool isChampion = duel.HasPlayerWon() && !duel.IsAdvancing();
    GameAudio::PlayOneShot(isChampion            ? Stinger::Tournament_Win
                           : duel.HasPlayerWon() ? Stinger::Duel_Win
                                                 : Stinger::Duel_Lose);
    if (!IsInArena(center)) co_return duel.CameraController->SetActiveCamera(DuelCameraAngle::Establishing);

    duel.CameraController->SetWinnerCameraValues(winner->Owner());
    duel.CameraController->SetActiveCamera(DuelCameraAngle::Winner);
    // The dance needs ground under the winner. Still in the air after 3 seconds, the winner goes
    // without one; falling out of the arena ends the wait and leads on to the animation.
    for (float timeout = LandingTimeout; IsInArena(center) && !winner->IsGrounded(); co_await NextFrame()) {
        timeout -= Time::Delta();
        if (timeout <= 0) co_return;
    }

    // Fixed before the dance starts, so the dance counts towards it. After an ordinary win, an
    // animation of 1.2 seconds is followed by 0.8 of rest, and one of 2 or more by none.
    const double earliestEnd = Time::PreciseRealNow() + (isChampion ? MinimumFinalCelebration : MinimumCelebration);
    const bool isEarlyRound = duel.tournamentInfo.RoundsRemaining() >= RoundsLeftForShortCelebration;
    co_await winner->AnimateSoftbody(isEarlyRound ? AnimationCategory::ShortCelebration
                                                  : AnimationCategory::Celebration);
    if (const double rest = earliestEnd - Time::PreciseRealNow(); rest > 0) co_await Seconds(float(rest));
}

Routine DuelDeathState::HealingSequence() {
    DuelBlackboard& duel = Blackboard();
    DuelTournamentHealthPresenter& hud = duel.DuelUIFacade.Health;
    // Health and refill are passed as functions, since both change while the sequence runs and the
    // second check has to see what the automatic healing achieved.
    const Healing healing(
        duel.progress->Stats()->Health(), DynamicContent::MedkitHealingThreshold(),
        [&duel] { return duel.PlayerInfo.Body.Health(); }, [&hud] { return hud.RefillValue(); });

    if (healing.IsNeeded()) {
        hud.UpdatePlayerHealthVisibility(true, false);
        co_await hud.AutoHealSequence(healing,
                                      [&](float amount) { duel.Player->ResetHealth(healing.Health() + amount); });
    }
    if (healing.IsNeeded() && healing.IsReallyNeeded()) {
        const std::shared_ptr<ConsumableProgressData> consumables = duel.progress->Consumable();
        if (consumables->HaveEnough(ConsumableTypes::Medkits, 1)) {
            co_await UseMedkitSequence();
            // The medkit leaves the stock after it has been applied, and the counter is read after
            // that, so it shows what is left.
            consumables->Consume(ConsumableTypes::Medkits, 1);
            hud.UpdateRefillCount(consumables->GetValue(ConsumableTypes::Medkits));
        } else {
            co_await BuyMedkitSequence();
        }
    }
    // Reached on every path, even when no healing was needed or the offer was declined, so the
    // stored refill matches the HUD.
    duel.progress->Stats()->SaveMedkitValue(hud.RefillValue());
    UIFacade::ShopShortcut(false);
}

Routine DuelDeathState::BuyMedkitSequence() {
    const std::shared_ptr<ConsumableProgressData> consumables = Blackboard().progress->Consumable();
    const int cost = DynamicContent::MedkitCost();
    bool isAccepted = false;
    co_await Blackboard().DuelUIFacade.Health.OfferMedkitSequence(cost, DynamicContent::MedkitTime(),
                                                                  [&](bool success) { isAccepted = success; });
    if (!isAccepted) co_return;
    if (!consumables->HaveEnough(ConsumableTypes::Coins, cost)) {
        co_await ShopLocator::Service()->PromptSequence(ShopSection::Coins, [](ShopActions) {});
    }
    // Asked again because the shop can be left without a purchase. With 80 coins and a cost of 100
    // the shop opens; if there are still 80 afterwards, nothing is charged and nothing healed.
    if (!consumables->HaveEnough(ConsumableTypes::Coins, cost)) co_return;

    UIParticleEvents::TriggerEffect(UIParticleEffect::MedkitPurchase);
    GameAudio::PlayOneShot(GetSoundGroup(GameAudioKeys::UI::Duel::Action::HealthPackBuy));
    // A bought medkit is used at once and does not pass through the stock, so coins are all that
    // is consumed here.
    consumables->Consume(ConsumableTypes::Coins, cost);
    co_await UseMedkitSequence();
}

Routine DuelDeathState::UseMedkitSequence() {
    DuelTournamentHealthPresenter& hud = Blackboard().DuelUIFacade.Health;
    co_await hud.HealAndRefillMedkitSequence();
    // The HUD works out the new health during its sequence; the character has to take it over, or
    // the next round would start from the old value.
    Blackboard().Player->ResetHealth(hud.Player1Health());
}

void DuelCleanUpState::Enter() {
    const DuelBlackboard& duel = Blackboard();
    GameMusicPlayer::Instance()->OnExitDuel();
    if (!duel.HasPlayerWon()) GameMusicPlayer::Instance()->OnTournamentLose();

    // The hands let go first, because the sweep below destroys the weapons whose object has no
    // parent and spares those still attached to something.
    for (const Ref<WeaponController>& hand : Scenes::FindAll<WeaponController>()) hand->Unequip();
    for (const Ref<Weapon>& weapon : Scenes::FindAll<Weapon>()) {
        if (!weapon->Owner()->Parent()) Destroy(weapon->Owner());
    }
    // Counted before the next round is set up, since its entry mode and hints are chosen by these
    // numbers.
    if (ApplicationEnvironment::Mode() == EnvironmentMode::Full) CountDuel();

    // The end of the tournament is asked first, so a finished one does not load another arena even
    // if the present one has run out of modes.
    if (!duel.IsAdvancing()) {
        ChangeState<DuelSavePlayerStatsState>();
    } else if (duel.CurrentArena->IsOutOfModes()) {
        ChangeState<DuelChangeArenaState>();
    } else {
        ChangeState<DuelResetState>();
    }
}

void DuelCleanUpState::CountDuel() {
    const DuelBlackboard& duel = Blackboard();
    const std::shared_ptr<GameplayStatsProgressData> gameplay = duel.progress->Gameplay();
    gameplay->IncrementDuelsPlayed();
    gameplay->IncrementTimesPlayedWithWeapon(duel.weaponCase->GetWeaponName());
    gameplay->IncrementTimesPlayedAsSponkler(duel.progress->Collectables()->SelectedSponkler());
}

}  // namespace Brennik::Tolvik
