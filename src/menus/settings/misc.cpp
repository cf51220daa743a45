/*
 * Builds a row of settings buttons from one table and acts on the key that a button raises. The
 * table's order ties the parts together: button i belongs to entry i, and SetAudioMode finds the
 * sound button by its fixed position. The presenter keeps no audio mode of its own, but changes
 * the stored one and then updates both the view and the sound from it.
 */
#include "menus/settings/misc.h"

#include "engine/core/unicode.h"
#include "framework/assets/template_factory.h"
#include "menus/navigation/ui_facade.h"
#include "online/rating/rate_game.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/game_localization.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

namespace {

struct MiscSetting {
    MenuSectionActions key;
    std::string_view tag;  // names its picture and its terms
};

constexpr MiscSetting Settings[] = {
    {MenuSectionActions::ToggleAudio, "Sound"},
    {MenuSectionActions::Privacy, "Privacy"},
    {MenuSectionActions::Rate, "Rate"},
};
// Must be the position of the ToggleAudio entry in Settings, because SetAudioMode takes both the
// tag and the button from it. If the table is reordered, this has to move along.
constexpr size_t SoundIndex = 0;
// The most stars that one call of Cheat hands out, over all game modes together.
constexpr int CheatStars = 6;

std::string GetSectionText(std::string_view name) {
    // The name "Rate", for example, looks up the term "Menu/Settings/Misc/Rate".
    return GameLocalization::GetTranslation(fmt::format("Menu/Settings/Misc/{}", name));
}

}  // namespace

void GenericSettingsButtonWidget::SetText(std::string_view text) {
    if (!text.empty()) fieldText->SetText(Unicode::ToUpper(text));
}

void GenericSettingsButtonWidget::SetIcon(Ref<Sprite> sprite) {
    // A missing sprite switches the image off, and a later one switches it on again.
    iconImage->SetEnabled(bool(sprite));
    iconImage->SetSprite(sprite);
}

void GenericSettingsButtonWidget::OnInteractableChanged(bool value) {
    // A button that can't be pressed takes the selected colours. The icon is tinted with the
    // text's colour, so the two always match.
    const Color textColor = (value ? textDefault : textSelected)->Value();
    backgroundImage->SetColor((value ? backgroundDefault : backgroundSelected)->Value());
    fieldText->SetColor(textColor);
    iconImage->SetColor(textColor);
}

void MenuSectionSettingsMiscView::OnViewCreated() {
    buttons =
        TemplateFactory<GenericSettingsButtonWidget>(buttonTemplate)
            .Create(int(std::size(Settings)), buttonContainer, [this](Ref<GenericSettingsButtonWidget> button, int i) {
                const auto& [key, tag] = Settings[i];
                button->SetKey(key);
                button->SetText(GetSectionText(NameOf(key)));
                button->SetIcon(spriteLibrary->Get(std::string(tag)));
            });
    GameLocalization::OnLanguageChanged.Add(this, &MenuSectionSettingsMiscView::OnLanguageChanged);
}

void MenuSectionSettingsMiscView::OnLanguageChanged() {
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetText(GetSectionText(Settings[i].tag));
}

void MenuSectionSettingsMiscView::SetAudioMode(int audioMode) {
    const std::string_view tag = Settings[SoundIndex].tag;
    // Mode 1 asks for the picture "SoundMode1" and for the term "Menu/Settings/Misc/Sound/1", so
    // each mode needs both.
    buttons[SoundIndex]->SetIcon(spriteLibrary->Get(fmt::format("{}Mode{}", tag, audioMode)));
    buttons[SoundIndex]->SetText(GetSectionText(fmt::format("{}/{}", tag, audioMode)));
}

MenuSectionSettingsMiscPresenter::MenuSectionSettingsMiscPresenter(Ref<IPlayerProgress> progress)
    : MenuSectionPresenter(Section::SettingsMisc, typeid(MenuSectionSettingsMiscPresenter)), progress(progress) {}

void MenuSectionSettingsMiscPresenter::Refresh() {
    if (view) view->SetAudioMode(progress->Settings()->AudioMode());
}

void MenuSectionSettingsMiscPresenter::OnPresenterBroadcast(MenuSectionActions key) {
    switch (key) {
        case MenuSectionActions::ToggleAudio: return ToggleAudio();
        case MenuSectionActions::Privacy: return UIFacade::Navigate(Section::SettingsPrivacy, UIMode::Single);
        case MenuSectionActions::Rate: return RateGame::ForceShow();
        case MenuSectionActions::Credits: return Cheat();
        default: Log::Info("Unhandled: {}", key);
    }
}

void MenuSectionSettingsMiscPresenter::ToggleAudio() {
    progress->Settings()->NextAudioMode();
    Refresh();
    // The mode is read again after it has moved on, so the new one decides. Mode 0 is the muted
    // one.
    GameAudio::Mute(progress->Settings()->AudioMode() == 0);
}

void MenuSectionSettingsMiscPresenter::Cheat() {
    int budget = CheatStars;
    for (const auto& mode : progress->CurrentLevel()->GameModes().All()) {
        // With a budget of 6 and modes that lack 4, 0 and 5 stars, they collect 4, 0 and 2. Stars
        // that no mode has room for are dropped.
        const int stars = std::min(budget, mode->StarsRemaining());
        mode->CollectStars(stars);
        budget -= stars;
    }
    // Saved once, after the modes have their stars and before the screen may change.
    progress->Save();
    // Over a paused game the star bar would wait for time to pass, with no way back.
    if (UIFacade::Mode() == UIMode::Full) UIFacade::Navigate(Section::Starbar);
}

REGISTER(GenericSettingsButtonWidget)
REGISTER(MenuSectionSettingsMiscView)

}  // namespace Brennik::Tolvik
