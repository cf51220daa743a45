/*
 * Runs the game modes as states of the application. A state describes its game to
 * GameModeHost::Play, which loads the scenes and the weapon behind the loading cover, runs the
 * mode and unloads both. The mode answers through the signals of its channel, which call the
 * state's handlers or note the wish to retry. After Play, the tournament and skillshot states
 * choose the next state by that wish, while the tutorial goes on to the main menu regardless.
 */
#include "app/states/game_hosts.h"

#include "app/states/main_menu.h"
#include "app/states/pre_game.h"
#include "common/dynamic_content.h"
#include "menus/navigation/ui_facade.h"
#include "modes/duel/duel_scenes.h"
#include "modes/skillshot/skeet_scenes.h"
#include "modes/tutorial/tutorial_state_machine.h"
#include "platform/audio/game_music_player.h"
#include "platform/services/analytics.h"
#include "progression/ads/ads_service.h"
#include "weapons/weapon_dependency.h"

namespace Brennik::Tolvik {

Routine GameModeHost::Play(Game value) {
    game = std::move(value);
    // Cleared so that a host that plays again doesn't carry over the wish from the round before.
    wantsToRetry = false;
    // Skin and case are chosen separately, so the case may have no weapon in that skin.
    if (!game.weaponCase->GetWeaponBySkin(game.weaponSkin)) game.weaponSkin = WeaponSkin::Default;
    LoadingPresenter& loading = *Blackboard().loadingPresenter;
    WeaponDependency weapon(game.weaponCase);

    co_await loading.SetModeSequence(LoadingMode::Full);
    UIFacade::SetMode(UIMode::Background);
    co_await game.scenes->Load([&loading](float progress) { loading.SetProgress(progress); });
    co_await weapon.Load({});

    if (const Ref<IGameMode> gameMode = Scenes::Find<IGameMode>()) {
        co_await Run(gameMode);
    } else {
        Log::Warning("The scenes of the {} hold no game mode", NameOf(game.mode));
        OnMissing();
    }

    // Play leaves this cover up when it ends, and the state that follows has to lift it.
    co_await loading.SetModeSequence(LoadingMode::Overlay);
    co_await game.scenes->Unload();
    co_await weapon.Unload();
}

Routine GameModeHost::Run(Ref<IGameMode> gameMode) {
    const std::shared_ptr<GameModeCommunication> channel = gameMode->Communication();
    // The handlers are tied to this local because the last one holds a reference to isPlaying, and
    // must not be called once Run has returned.
    const Tracked listener;
    bool isPlaying = true;
    channel->OnBegin.Add(&listener, [this](Ref<IGameMode>) { OnBegin(); });
    channel->OnReward.Add(&listener, [this](GameResultData& result) { OnReward(result); });
    channel->OnRetry.Add(&listener, [this](Ref<IGameMode>) { wantsToRetry = true; });
    // This only lowers a flag, which the loop at the end of Run looks at between frames. The
    // scenes are thus never unloaded from inside the mode's own signal.
    channel->OnEnd.Add(&listener, [this, &isPlaying](Ref<IGameMode>) {
        OnEnd();
        isPlaying = false;
    });

    gameMode->Setup(&Progress(), game.level, game.weaponCase, game.weaponSkin, game.mode);
    // The handlers are attached by now, so nothing that the mode signals as it begins is lost.
    // Should it end at once, the cover is still lifted before Run returns.
    channel->Begin();
    // Real time: a mode paused as it begins (the window lost focus) would otherwise wait behind the cover for good.
    if (game.settleTime > 0) {
        co_await RealSeconds(game.settleTime);
    } else {
        // Even without a settle time, as in the tournament, the mode gets one frame before the
        // cover starts to go.
        co_await NextFrame();
    }
    // The cover lingers for a second of its own, so with a settle time of 1 about two seconds pass
    // between Begin and the moment it starts to hide.
    co_await Blackboard().loadingPresenter->SetModeSequence(LoadingMode::Background);
    while (isPlaying) co_await NextFrame();
}

Routine CardHost::PlayCard(std::shared_ptr<IDependency> scenes, float settleTime) {
    const ApplicationBlackboard& board = Blackboard();
    // The progress must name a level and a mode that the campaign has, because the card is read
    // without a test.
    const Ref<SponklerGameModeAsset> card = board.SelectedGameMode();
    // Kept for the whole game, so that its start and end are reported under the same name whatever
    // the progress selects by then.
    levelName = card->Name();
    return Play({.mode = card->Mode(),
                 .scenes = std::move(scenes),
                 .level = board.CurrentLevelAsset(),
                 .weaponCase = board.SelectedWeaponCase,
                 .weaponSkin = board.SelectedWeaponSkin(),
                 .settleTime = settleTime});
}

void CardHost::OnBegin() {
    AnalyticsLocator::Service()->TriggerGameModeStarted(levelName, game.mode, game.level->Identifier(), CharacterName(),
                                                        WeaponCaseName());
}

void CardHost::ReportEnd(const GameResultData& result) const {
    // Level and weapon are those of the game as played, but character and rank are read from the
    // progress now, so it can matter whether the result has been collected before.
    AnalyticsLocator::Service()->TriggerGameModeEnded(levelName, game.mode, result.flawless, game.level->Identifier(),
                                                      CharacterName(), WeaponCaseName(), result.stars,
                                                      int(Progress().Profile()->SeenRank()));
}

std::string CardHost::CharacterName() const {
    return std::string(NameOf(Progress().Collectables()->SelectedSponkler()));
}

std::string CardHost::WeaponCaseName() const { return std::string(NameOf(game.weaponCase->GetWeaponName())); }

Routine ApplicationTournamentState::Enumerator() {
    co_await PlayCard(std::make_shared<DuelDependency>(), 0);
    if (wantsToRetry) {
        ChangeState<ApplicationPreTournamentState>();
    } else {
        ChangeState<ApplicationMainMenuState>();
    }
}

void ApplicationTournamentState::OnReward(GameResultData& result) {
    // Must come before CollectResult, because it adds the new stars itself. If five were needed,
    // three collected and two just won would be enough; collected first, the two could count
    // twice. The test can pass again on later rewards, so the calls below have to bear repeating.
    if (Progress().CurrentLevel()->StarsCollected() + result.stars >= DynamicContent::StarsNeededForFreedom) {
        Progress().Onboarding()->SetState(OnboardingState::OnboardingCompleted);
        Progress().Onboarding()->CompleteFirstBotTournament();
        AdsLocator::Service()->SetInterstitialEnabled(true);
    }
    Progress().CollectResult(result);
    ReportEnd(result);
}

Routine ApplicationSkillshotState::Enumerator() {
    co_await PlayCard(std::make_shared<TrickShotDependency>(), 1);
    if (wantsToRetry) {
        ChangeState<ApplicationSkillshotState>();
    } else {
        ChangeState<ApplicationMainMenuState>();
    }
}

void ApplicationSkillshotState::OnReward(GameResultData& result) {
    ReportEnd(result);
    Progress().CollectResult(result);
}

void ApplicationTutorialState::Enter() { GameMusicPlayer::Instance()->OnEnterTutorial(); }

Routine ApplicationTutorialState::Enumerator() {
    // There is no level here, so the tutorial's handlers must not read game.level as the reports
    // of the card games do.
    co_await Play({.mode = GameMode::Tutorial,
                   .scenes = std::make_shared<TutorialDependency>(),
                   .level = nullptr,
                   .weaponCase = Blackboard().unlockables->GetRandomWeapon(),
                   .settleTime = 0.25f});
    ChangeState<ApplicationMainMenuState>();
}

void ApplicationTutorialState::Exit() { GameMusicPlayer::Instance()->OnExitTutorial(); }

void ApplicationTutorialState::OnBegin() { AnalyticsLocator::Service()->TriggerTutorialStarted(); }

void ApplicationTutorialState::CompleteTutorial() {
    OnboardingProgressData& onboarding = *Progress().Onboarding();
    // Only a clean state moves on, so that playing the tutorial again can't set a finished
    // onboarding back.
    if (onboarding.State() == OnboardingState::Clean) onboarding.SetState(OnboardingState::TutorialCompleted);
}

void ApplicationTutorialState::OnEnd() { AnalyticsLocator::Service()->TriggerTutorialCompleted(); }

}  // namespace Brennik::Tolvik
