/*
 * Pausing works by setting the time scale to zero, and IsPaused reads that same scale, so no
 * separate flag has to be kept in step. The presenter stops time, tells its listeners, pauses the
 * audio and then lets the view grow its panel. Button keys come in through OnPresenterBroadcast,
 * which starts the matching sequence.
 */
#include "hud/pause.h"

#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "menus/navigation/ui_facade.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/localized_text.h"
#include "ui/dialogue/dialogue_service.h"
#include "ui/motion/tweens.h"

namespace Brennik::Tolvik {

REGISTER(GameplayPausePresenterView)

Routine GameplayPausePresenterView::PauseGameSequence() {
    UpdateTexts("Pause");
    // Starts at nothing, so that the panel isn't seen at full size before the tween grows it.
    container->SetLocalScale(Vec3(0));
    co_await ShowSequence();
    Tweens::Scale(container, Vec3(1), 0.2f, Ease::InOutSine);
}

void GameplayPausePresenterView::UpdateTexts(std::string_view section) {
    fieldTitle->SetTerm(fmt::format("Menu/{}/Title", section));
}

void GameplayPausePresenterView::SetCharacter(Sponkler sponkler, ColorMode colorMode) {
    if (portrait) portrait->SetSprite(PortraitOf(sponkler, colorMode));
}

void GameplayPausePresenter::PauseGame() {
    if (!IsPaused()) Sequence(PauseGameSequence());
}

void GameplayPausePresenter::OnPresenterBroadcast(GameplayActions key) {
    if (key == GameplayActions::ResumeGame) Sequence(ResumeGameSequence());
    if (key == GameplayActions::InGameSettings) Sequence(InGameSettingsSequence());
    if (key == GameplayActions::Quit) Quit();
}

Routine GameplayPausePresenter::PauseGameSequence() {
    Log::Info("PauseGameSequence");
    DialogueLocator::Service()->ClearHints();
    Time::SetScale(0);
    OnPaused();
    GameAudio::Pause();
    SetInteractionEnabled(true);
    co_await view->PauseGameSequence();
}

Routine GameplayPausePresenter::ResumeGameSequence() {
    Log::Info("ResumeGameSequence");
    Time::SetScale(1);
    OnResumed();
    GameAudio::Unpause();
    co_await HideSequence();
}

Routine GameplayPausePresenter::InGameSettingsSequence() {
    // The panel ignores input while the settings lie over it, until the UI mode is back to
    // Background.
    SetInteractionEnabled(false);
    co_await UIFacade::PromptSection(Section::SettingsMisc, UIMode::Section);
    while (UIFacade::Mode() != UIMode::Background) co_await NextFrame();
    SetInteractionEnabled(true);
}

void GameplayPausePresenter::Quit() {
    GameAudio::StopGameplaySounds();
    // Quit is no routine and can't await this, so the teardown action doesn't wait for the panel
    // to be hidden.
    Sequence(ResumeGameSequence());
    DialogueLocator::Service()->ClearHints();
    if (tearDownAction) tearDownAction();
}

}  // namespace Brennik::Tolvik
