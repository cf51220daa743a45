#pragma once

#include "characters/character.h"
#include "hud/feedback/feedback.h"
#include "modes/duel/ui/health_presenter.h"
#include "ui/covers/transition.h"

namespace Brennik::Tolvik {

/// The duel's one way to its HUD, its prompts and the cover between rounds, which starts drawn.
class DuelUIFacade {
public:
    DuelUIFacade();

    void SetPlayer1(std::string name, Color color, const CharacterInfo& info);
    void SetPlayer2(std::string name, Color color, const CharacterInfo& info);
    /// Reads the bars off the two bodies.
    void RefreshHealth();
    void HealthVisibility(bool value) { Health.Visibility(value); }

    void DuelHintVisibility(bool value) { feedback.SetDuelVisibility(value); }
    void WeaponCooldownVisibility(bool value) { feedback.SetCooldownVisibility(value); }
    void WeaponCooldown(Ref<Object> target, Ref<Camera> camera, float duration) {
        feedback.TriggerCooldown(target, camera, duration);
    }
    void SetShootVisibility(bool value) { feedback.SetShootVisibility(value); }
    void ShowShootHint(const std::string& message) { feedback.ShowShootHint(message); }
    void HideShootHint() { feedback.HideShootHint(); }

    DuelTournamentHealthPresenter Health;
    TransitionPresenter Transition;

private:
    GameplayFeedbackPresenter feedback;
    CharacterInfo player1;
    CharacterInfo player2;
};

}  // namespace Brennik::Tolvik
