#pragma once

#include <functional>
#include <string_view>

#include "common/sponkler.h"
#include "ui/buttons/action_keys.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Engine {
class Image;
}

namespace Brennik::Tolvik {

class LocalizedText;

/// The pause screen's panel.
class GameplayPausePresenterView final : public AbstractPresenterView {
public:
    Routine PauseGameSequence();
    void UpdateTexts(std::string_view section);
    void SetCharacter(Sponkler sponkler, ColorMode colorMode);

private:
    Ref<Object> container;
    Ref<LocalizedText> fieldTitle;
    Ref<Image> portrait;

    REFLECT(GameplayPausePresenterView, AbstractPresenterView, container, fieldTitle, portrait)
};

/// Stops the game by its time scale, and offers to resume, to change the settings or to quit.
class GameplayPausePresenter final : public AbstractPresenter<GameplayPausePresenterView, GameplayActions> {
public:
    GameplayPausePresenter() { QuickAttachView(); }

    /// Also while a help card holds the game.
    static bool IsPaused() { return Time::Scale() == 0; }
    void PauseGame();
    /// The one who naps on the pause screen: the player's own.
    void SetCharacter(Sponkler sponkler, ColorMode colorMode) {
        if (view) view->SetCharacter(sponkler, colorMode);
    }
    /// It runs once the game has been resumed.
    void SetQuitAction(std::function<void()> tearDown) { tearDownAction = std::move(tearDown); }

    Event<> OnPaused;
    Event<> OnResumed;

private:
    void OnPresenterBroadcast(GameplayActions key) override;
    Routine PauseGameSequence();
    Routine ResumeGameSequence();
    Routine InGameSettingsSequence();
    void Quit();

    std::function<void()> tearDownAction;
};

}  // namespace Brennik::Tolvik
