#pragma once

#include <string_view>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "framework/assets/custom_asset.h"
#include "menus/navigation/section_presenter.h"
#include "ui/buttons/button_action.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

/// A setting's button, with a picture over its words.
class GenericSettingsButtonWidget final : public AbstractButtonAction<MenuSectionActions>, public IUIWidget {
public:
    /// Shows it in capitals; an empty one changes nothing.
    void SetText(std::string_view text);
    void SetIcon(Ref<Sprite> sprite);

    void OnWidgetParentVisibilityChanged(bool value) override { SetInteractable(value); }

private:
    void OnInteractableChanged(bool value) override;

    Ref<Image> backgroundImage;
    Ref<Image> iconImage;
    Ref<Label> fieldText;
    Ref<CustomColorAsset> backgroundDefault, backgroundSelected, textDefault, textSelected;

    REFLECT(GenericSettingsButtonWidget, AbstractButtonAction<MenuSectionActions>, backgroundImage, iconImage,
            fieldText, backgroundDefault, backgroundSelected, textDefault, textSelected)
};

/// The buttons for sound, privacy and rating the game.
class MenuSectionSettingsMiscView final : public AbstractPresenterView {
public:
    void SetAudioMode(int audioMode);

private:
    void OnViewCreated() override;
    void OnLanguageChanged();

    Ref<Object> buttonContainer;
    Template buttonTemplate;
    Ref<SpriteResourceLibraryAsset> spriteLibrary;

    std::vector<Ref<GenericSettingsButtonWidget>> buttons;

    REFLECT(MenuSectionSettingsMiscView, AbstractPresenterView, buttonContainer, buttonTemplate, spriteLibrary)
};

/// Switches the sound, and leads to the privacy screen and the rating prompt.
class MenuSectionSettingsMiscPresenter final : public MenuSectionPresenter<MenuSectionSettingsMiscView> {
public:
    explicit MenuSectionSettingsMiscPresenter(Ref<IPlayerProgress> progress);

    void Refresh() override;
    void ToggleAudio();
    /// A developer's shortcut: wins the current level's next few stars.
    void Cheat();

private:
    void OnPresenterBroadcast(MenuSectionActions key) override;

    Ref<IPlayerProgress> progress;
};

}  // namespace Brennik::Tolvik
