#pragma once

#include <memory>
#include <string>

#include "ui/buttons/action_keys.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

class LocalizedText;
class OnboardingProgressData;

/// The card that explains a move.
class GameplayHelpPresenterView final : public AbstractPresenterView {
public:
    /// Shows the section's card, and hides it again at a tap once there has been time to read it.
    Routine TeachSequence(std::string section);
    void UpdateTexts(std::string_view section);

private:
    Ref<Object> container;
    Ref<LocalizedText> fieldTitle;
    Ref<LocalizedText> fieldBody;
    Ref<Object> pictures;  // one child for each section, by its name

    REFLECT(GameplayHelpPresenterView, AbstractPresenterView, container, fieldTitle, fieldBody, pictures)
};

/// Freezes the game to explain the jump and the fling, each the first time that the player sees it.
class GameplayHelpPresenter final : public AbstractPresenter<GameplayHelpPresenterView, GameplayActions> {
public:
    GameplayHelpPresenter() { QuickAttachView(); }

    /// Watches for the moves that this record hasn't seen explained.
    void SetProgress(std::shared_ptr<OnboardingProgressData> onboarding);

    Event<> OnTeachHintShow;
    Event<> OnTeachHintHide;

private:
    void OnJump();
    void OnFling();
    Routine TeachSequence(std::string section);

    std::shared_ptr<OnboardingProgressData> progress;
};

}  // namespace Brennik::Tolvik
