#pragma once

#include <string>

#include "common/sponkler.h"
#include "framework/presentation/presenter.h"
#include "ui/buttons/action_keys.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Engine {
class Image;
class Label;
class Sprite;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

class SpriteResourceLibraryAsset;
class UITournamentProgressWidget;

/// The bill before each round: who is next, and how many are still in.
class DuelTournamentInfoPresenterView final : public AbstractPresenterView {
public:
    NESTED_ENUMERATION(TournamentInfoState, First, Middle, Last)

    static TournamentInfoState GetStateFromPlayersLeft(int players);
    void SetState(TournamentInfoState state);
    void UpdateRemainingOpponents(int players);
    void SetOpponentInfo(const std::string& name, const std::string& rank, const std::string& country);
    void SetPortraits(Ref<Sprite> player, Ref<Sprite> opponent);
    /// Counts down from `cached` players, unless that is 0.
    Routine DisplaySequence(int cached, int remaining, int rounds);

private:
    Ref<UITournamentProgressWidget> tournamentProgress;
    Ref<Label> textAmount;
    Ref<Label> fieldOpponentRank;
    Ref<Label> fieldOpponentName;
    Ref<Image> flagImage;
    Ref<SpriteResourceLibraryAsset> flagLibrary;
    Ref<Image> playerPortrait;
    Ref<Image> opponentPortrait;
    Ref<Object> nextDuelGroup;
    Ref<Object> groupA;  // the headers of the first round, a middle one and the final
    Ref<Object> groupB;
    Ref<Object> groupC;

    REFLECT(DuelTournamentInfoPresenterView, AbstractPresenterView, tournamentProgress, textAmount, fieldOpponentRank,
            fieldOpponentName, flagImage, flagLibrary, playerPortrait, opponentPortrait, nextDuelGroup, groupA, groupB,
            groupC)
};

/// Presents the next round, remembering the one before.
class DuelTournamentInfoPresenter final : public AbstractPresenter<DuelTournamentInfoPresenterView, GameplayActions> {
public:
    DuelTournamentInfoPresenter() { QuickAttachView(); }

    void SetOpponentInfo(const std::string& name, const std::string& rank, const std::string& country);
    void SetPortraits(Sponkler player, ColorMode playerColors, Sponkler opponent);
    void SetTournamentInfo(int playersRemaining, int roundsRemaining);
    Routine DisplayTournamentSequence();
    /// The same, without waiting for it.
    void DisplayTournament();

    /// What it presents, also while there is no view to show it.
    struct Model {
        int PlayersRemaining = 0;
        int PlayersRemainingCached = 0;  // before the last `SetTournamentInfo`
        std::string OpponentName;
        std::string OpponentRank;
        std::string OpponentCountry;
        int RoundsRemaining = 0;
    };
    const Model& GetModel() const { return model; }

private:
    Model model;
};

}  // namespace Brennik::Tolvik
