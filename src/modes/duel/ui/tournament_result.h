#pragma once

#include "common/sponkler.h"
#include "framework/presentation/presenter.h"
#include "hud/star_result_view.h"
#include "ui/buttons/action_keys.h"

namespace Brennik::Tolvik {

class SpriteResourceLibraryAsset;
class UITournamentProgressWidget;

/// The result of a tournament: its stars, and how far up the ladder the player came.
class DuelTournamentResultPresenterView final : public AbstractStarResultPresenterView {
public:
    Ref<SpriteResourceLibraryAsset> crowns;
    Ref<UITournamentProgressWidget> tournamentProgressWidget;
    Ref<Image> portrait;
    Ref<Object> championGroup;  // one of these two shows
    Ref<Object> knockedOutGroup;

    REFLECT(DuelTournamentResultPresenterView, AbstractStarResultPresenterView, crowns, tournamentProgressWidget,
            portrait, championGroup, knockedOutGroup)
};

/// The steps of the result screen; the duel decides their order.
class DuelTournamentResultPresenter final
    : public AbstractPresenter<DuelTournamentResultPresenterView, GameplayActions> {
public:
    /// Which of them are offered.
    struct Buttons {
        bool retry = false;
        bool close = false;
        bool starbar = false;
    };

    DuelTournamentResultPresenter() { QuickAttachView(); }

    void SetStars(int current, int total);
    void SetTournamentProgress(int roundsRemaining);
    void SetPortrait(Sponkler sponkler, ColorMode colorMode);
    void SetStarsVisibility(bool value);
    void UpdateButtons(Buttons buttons);
    void TriggerStarbarHint();
    void TriggerRetryHint();

    Routine ShowTournamentWinSequence(int crownIndex);
    Routine RevealStarsSequence(int collectedStars);
    /// Ends on Quit, Retry or Starbar.
    Routine WaitForInput();
    Routine HideResultsSequence();

    /// What it shows, also while there is no view to show it.
    struct Model {
        int Stars = 0;
        int StarsTotal = 0;
    };
    const Model& GetModel() const { return model; }

private:
    Model model;
};

}  // namespace Brennik::Tolvik
