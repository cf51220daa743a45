/*
 * Runs the tournament result screen in steps that a caller awaits one by one: the win, the stars,
 * the wait for a button and the hiding. The presenter keeps only the star counts; portrait, ladder
 * and buttons go straight to the view. Without a view the steps end at once, but stars are still
 * counted.
 */
#include "modes/duel/ui/tournament_result.h"

#include "modes/duel/ui/ladder.h"
#include "modes/duel/ui/tournament_info.h"
#include "progression/reward_service.h"
#include "ui/particles/particle_events.h"
#include "ui/style/sprite_library.h"

namespace Brennik::Tolvik {

REGISTER(DuelTournamentResultPresenterView)

namespace {

constexpr float AdmiringTime = 1;

}

void DuelTournamentResultPresenter::SetStars(int current, int total) {
    // Compares with the old total, so it has to come before the model is overwritten. The
    // collected stars are set afterwards, on the rebuilt row.
    if (view && total != model.StarsTotal) view->Rebuild(total);
    model = {current, total};
    if (view) view->SetCollectedStars(current);
}

void DuelTournamentResultPresenter::SetTournamentProgress(int roundsRemaining) {
    if (!view) return;
    view->tournamentProgressWidget->SetRemaining(roundsRemaining);
    // 0 rounds left shows the champion; 1 means the final was reached but not won, and shows the
    // other group.
    view->championGroup->SetActive(roundsRemaining == 0);
    view->knockedOutGroup->SetActive(roundsRemaining > 0);
}

void DuelTournamentResultPresenter::SetPortrait(Sponkler sponkler, ColorMode colorMode) {
    if (view) view->portrait->SetSprite(PortraitOf(sponkler, colorMode));
}

void DuelTournamentResultPresenter::SetStarsVisibility(bool value) {
    if (view) view->SetStarsVisibility(value);
}

void DuelTournamentResultPresenter::UpdateButtons(Buttons buttons) {
    if (view) view->SetButtonStates(buttons.retry, buttons.close, buttons.starbar);
}

void DuelTournamentResultPresenter::TriggerStarbarHint() {
    if (view) view->TriggerStarbarHint();
}

void DuelTournamentResultPresenter::TriggerRetryHint() {
    if (view) view->TriggerRetryHint();
}

Routine DuelTournamentResultPresenter::ShowTournamentWinSequence(int crownIndex) {
    if (!view) co_return;
    view->SetStarsVisibility(false);
    view->Visibility(true);
    co_await RewardLocator::Service()->ShowTournamentWinSequence(
        view->crowns->Get(fmt::format("Crown-{0}", crownIndex)));
}

Routine DuelTournamentResultPresenter::RevealStarsSequence(int collectedStars) {
    const int previous = model.Stars;
    if (!view) {
        SetStars(previous + collectedStars, model.StarsTotal);
        co_return;
    }
    UIParticleEvents::ClearAllEffects();
    // A default `Buttons` is false throughout, so none is offered during the reveal.
    UpdateButtons({});
    view->SetStarsVisibility(true);
    co_await view->ShowSequence();
    // With 3 stars and 2 collected, this goes from 3 to 5.
    co_await view->UnlockStarsSequence(previous, previous, previous + collectedStars);
    co_await Seconds(AdmiringTime);
    view->SetStarsVisibility(false);
    // The model changes last, so a routine stopped before this leaves the old count in place.
    SetStars(previous + collectedStars, model.StarsTotal);
}

Routine DuelTournamentResultPresenter::WaitForInput() {
    if (!view) co_return;
    // `RevealStarsSequence` leaves the stars hidden, so they have to be shown again here.
    view->SetStarsVisibility(true);
    co_await view->ShowButtonsSequence();
    co_await WaitForEvent([](GameplayActions key) {
        return key == GameplayActions::Quit || key == GameplayActions::Retry || key == GameplayActions::Starbar;
    });
    co_await view->HideButtonsSequence();
}

Routine DuelTournamentResultPresenter::HideResultsSequence() {
    if (!view) co_return;
    co_await HideSequence();
    // Waits until the screen is hidden, or the stars would vanish ahead of it.
    view->SetStarsVisibility(false);
    view->SetStarsCollectedVisibility(false);
}

}  // namespace Brennik::Tolvik
