#pragma once

#include <string>

#include "ui/views/presenter_view.h"

namespace Brennik::Engine {
class Camera;
}

namespace Brennik::Tolvik {

class UIGameplayFeedbackCooldownWidget;
class UIGameplayFeedbackShootWidget;
class UIGameplayFeedbackSimpleWidget;

/// The thin layer that shows what the game expects of the player.
class GameplayFeedbackPresenterView final : public AbstractPresenterView {
public:
    Ref<UIGameplayFeedbackSimpleWidget> duel;
    Ref<UIGameplayFeedbackCooldownWidget> cooldown;
    Ref<UIGameplayFeedbackShootWidget> shoot;

    REFLECT(GameplayFeedbackPresenterView, AbstractPresenterView, duel, cooldown, shoot)
};

/// Drives the draw prompt, the cooldown ring and the shoot hint. Without a view it does nothing.
class GameplayFeedbackPresenter final : public AbstractAutoPresenter<GameplayFeedbackPresenterView> {
public:
    GameplayFeedbackPresenter() : AbstractAutoPresenter(typeid(GameplayFeedbackPresenter)) {}

    /// The prompt to draw.
    void SetDuelVisibility(bool value);
    void SetCooldownVisibility(bool value);
    void TriggerCooldown(Ref<Object> target, Ref<Camera> camera, float duration);
    void SetShootVisibility(bool value);
    void ShowShootHint(const std::string& message);
    void HideShootHint();
};

}  // namespace Brennik::Tolvik
