#pragma once

#include "engine/core/color.h"
#include "framework/presentation/presenter.h"
#include "modes/duel/ui/healing.h"
#include "ui/buttons/action_keys.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

class UIHealthMedkitWidget;
class UIHealthRefillWidget;
class UIHealthWidget;

/// What the duel's HUD shows.
struct DuelHealthModel {
    struct Player {
        std::string Name;
        Engine::Color Color;
        float Health = 0;
        float HealthMax = 1;
    };

    Player Player1;
    Player Player2;
    float RefillSize = 0;
    int RefillCount = 0;    // medkits owned
    float RefillValue = 0;  // health left in the opened one
};

/// The duel's HUD: two health bars, the medkits and the pause button.
class DuelTournamentHealthPresenterView final : public AbstractPresenterView {
public:
    Routine AutoHealSequence(DuelHealthModel model);
    Routine MedkitSequence(DuelHealthModel model);

    Ref<Object> pauseButton;
    Ref<UIHealthWidget> player1HealthWidget;
    Ref<UIHealthWidget> player2HealthWidget;
    Ref<UIHealthMedkitWidget> medkitWidget;
    Ref<UIHealthRefillWidget> refillWidget;

private:
    /// With its sound, which goes on for `linger` seconds after the bar is there.
    Routine FillUpSequence(DuelHealthModel::Player player, float linger);

    REFLECT(DuelTournamentHealthPresenterView, AbstractPresenterView, pauseButton, player1HealthWidget,
            player2HealthWidget, medkitWidget, refillWidget)
};

/// Keeps the HUD's values, and plays the healing between two rounds.
class DuelTournamentHealthPresenter final
    : public AbstractPresenter<DuelTournamentHealthPresenterView, GameplayActions> {
public:
    DuelTournamentHealthPresenter();

    void SetPlayer1(DuelHealthModel::Player player);
    void SetPlayer2(DuelHealthModel::Player player);
    void UpdatePlayer1Health(float health);
    void UpdatePlayer2Health(float health);
    /// The pause button goes with the second bar.
    void UpdatePlayerHealthVisibility(bool player1, bool player2);
    /// Until it is next shown.
    void DisableButtons() { SetInteractionEnabled(false); }
    float Player1Health() const { return model.Player1.Health; }

    void UpdateRefillCount(int count);
    void UpdateRefillSize(float size);
    void UpdateRefillValue(float value);
    float RefillValue() const { return model.RefillValue; }

    /// Heals from the reserve, and then tells by how much.
    Routine AutoHealSequence(Healing healing, std::function<void(float)> onHeal);
    /// Fills both the player's bar and the reserve.
    Routine HealAndRefillMedkitSequence();
    /// Tells whether the player took the offer in time.
    Routine OfferMedkitSequence(int cost, float duration, std::function<void(bool)> success);

private:
    void OfferMedkit(int cost, float duration);
    void HideMedkit();

    DuelHealthModel model;
};

}  // namespace Brennik::Tolvik
