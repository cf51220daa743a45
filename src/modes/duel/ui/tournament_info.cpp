/*
 * Shows the screen before a tournament round, with the next opponent, the players left and the
 * ladder. The presenter's setters come first: they keep texts and numbers in the model, and pass
 * the opponent on if there is a view. `DisplayTournament` then hands the stored numbers to the
 * view's `DisplaySequence`, which sets header, counter and ladder, shows the screen, counts to the
 * new number, slides the next duel in, waits and hides again.
 */
#include "modes/duel/ui/tournament_info.h"

#include "framework/routines/value_sequence.h"
#include "modes/duel/ui/ladder.h"
#include "platform/audio/game_audio.h"
#include "ui/motion/tweens.h"
#include "ui/particles/particle_events.h"
#include "ui/style/sprite_library.h"

namespace Brennik::Tolvik {

REGISTER(DuelTournamentInfoPresenterView)

namespace {

constexpr int PlayersAtStart = 64;
constexpr int PlayersInFinal = 2;
constexpr float CountTime = 0.45f;
constexpr float SlideDistance = 300;
constexpr float SlideTime = 0.64f;
constexpr float ReadingTime = 4;
constexpr const char* NoCountry = "00";

}  // namespace

// 64 players give First, 2 give Last, and any other number gives Middle.
auto DuelTournamentInfoPresenterView::GetStateFromPlayersLeft(int players) -> TournamentInfoState {
    if (players == PlayersInFinal) return TournamentInfoState::Last;
    return players == PlayersAtStart ? TournamentInfoState::First : TournamentInfoState::Middle;
}

void DuelTournamentInfoPresenterView::SetState(TournamentInfoState state) {
    groupA->SetActive(state == TournamentInfoState::First);
    groupB->SetActive(state == TournamentInfoState::Middle);
    groupC->SetActive(state == TournamentInfoState::Last);
}

void DuelTournamentInfoPresenterView::UpdateRemainingOpponents(int players) {
    textAmount->SetText(std::to_string(players));
}

void DuelTournamentInfoPresenterView::SetOpponentInfo(const std::string& name, const std::string& rank,
                                                      const std::string& country) {
    fieldOpponentName->SetText(name);
    fieldOpponentRank->SetText(rank);
    const Ref<Sprite> flag = flagLibrary->Get(country);
    // A country that the library does not have gets the flag stored under `NoCountry`.
    flagImage->SetSprite(flag ? flag : flagLibrary->Get(NoCountry));
}

void DuelTournamentInfoPresenterView::SetPortraits(Ref<Sprite> player, Ref<Sprite> opponent) {
    playerPortrait->SetSprite(player);
    opponentPortrait->SetSprite(opponent);
}

Routine DuelTournamentInfoPresenterView::DisplaySequence(int cached, int remaining, int rounds) {
    const bool isFinal = remaining == PlayersInFinal;
    SetState(GetStateFromPlayersLeft(remaining));
    // The screen opens on the old number: when 64 players have become 32, it appears with 64 and
    // counts to 32 once it is up.
    UpdateRemainingOpponents(cached > 0 ? cached : remaining);
    tournamentProgress->SetRemaining(rounds);
    // The panel fills a box that is laid out for it, so its own rest is at 0 in a window of any size.
    KillTweens(nextDuelGroup);
    // Starts 300 below its rest and stays there until the count is over. A tween left from an
    // earlier display would pull it away from here.
    nextDuelGroup->SetLocalPosition({0, -SlideDistance, 0});
    co_await ShowSequence();

    GameAudio::PlayOneShot(GameAudioKeys::UI::Duel::ScreenShowWeapon_AnimEnter);
    if (isFinal) GameAudio::FinalDuelScreenSound();
    if (cached > 0) {
        co_await IntSequence().Run(cached, remaining, CountTime,
                                   [this](int count) { UpdateRemainingOpponents(count); });
    }
    if (isFinal) UIParticleEvents::TriggerEffect(UIParticleEffect::TournamentGrandFinal);
    // Not awaited, so its 0.64 s run within the reading time, which the player can cut short.
    Tweens::MoveVertical(nextDuelGroup, 0, SlideTime, Ease::InOutElastic);
    co_await SkippableWait(ReadingTime);

    GameAudio::PlayOneShot(GameAudioKeys::UI::Duel::ScreenShowPlayersLeft_AnimExit);
    co_await HideSequence();
    // Cleared only once the screen is hidden, so the final's particles last as long as it does.
    if (isFinal) UIParticleEvents::ClearAllEffects();
}

void DuelTournamentInfoPresenter::SetOpponentInfo(const std::string& name, const std::string& rank,
                                                  const std::string& country) {
    model.OpponentName = name;
    model.OpponentRank = rank;
    model.OpponentCountry = country;
    if (view) view->SetOpponentInfo(name, rank, country);
}

// Portraits are not kept in the model, so a call without a view has no effect.
void DuelTournamentInfoPresenter::SetPortraits(Sponkler player, ColorMode playerColors, Sponkler opponent) {
    if (view) view->SetPortraits(PortraitOf(player, playerColors), PortraitOf(opponent, ColorMode::Default));
}

void DuelTournamentInfoPresenter::SetTournamentInfo(int playersRemaining, int roundsRemaining) {
    // Each call moves the old count along: after 64 and then 32, the cached one is 64. A second
    // call with 32 would make both 32 and lose the countdown, so call it once a round.
    model.PlayersRemainingCached = std::exchange(model.PlayersRemaining, playersRemaining);
    model.RoundsRemaining = roundsRemaining;
}

Routine DuelTournamentInfoPresenter::DisplayTournamentSequence() {
    if (view)
        co_await view->DisplaySequence(model.PlayersRemainingCached, model.PlayersRemaining, model.RoundsRemaining);
}

void DuelTournamentInfoPresenter::DisplayTournament() {
    // `DisplayTournamentSequence` does not do this at its start, so a caller that awaits it
    // directly keeps the effects already running.
    UIParticleEvents::ClearAllEffects();
    Sequence(DisplayTournamentSequence());
}

}  // namespace Brennik::Tolvik
