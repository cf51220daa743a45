#pragma once

#include <string>

#include "engine/canvas/text_field.h"
#include "menus/settings/flag_picker.h"
#include "platform/names/name_validation_service.h"
#include "ui/buttons/action_keys.h"
#include "ui/dialogue/hints/hint.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// The name's text field and the flag's button. It keeps what can't be in a name out of the field.
class UpdatePlayerNamePresenterView final : public AbstractPresenterView {
public:
    const std::string& Name() const { return nameInputField->Text(); }
    const std::string& Country() const { return flagPicker->Country(); }
    void SetCountry(std::string code);
    bool IsChoosingFlag() const { return isChoosingFlag; }

    /// Shows a hint when it isn't.
    bool IsValidName(ValidationMode mode);
    void ShowChooseCountryHint();
    /// With a keyboard at hand, the player can type without clicking the field first.
    void OfferTyping();
    void HideHints();
    Routine ShowFlagPicker();
    Routine HideFlagPicker();

private:
    void OnViewCreated() override;
    void OnNameChanged(const std::string& text);
    void OnFlagPicked();

    Ref<TextField> nameInputField;
    Ref<Image> flagBtnImage;
    Ref<FlagPickerWidget> flagPicker;
    Ref<Button> confirmButton;

    HintHandle invalidNameHint;
    HintHandle chooseCountryHint;
    bool isChoosingFlag = false;

    REFLECT(UpdatePlayerNamePresenterView, AbstractPresenterView, nameInputField, flagBtnImage, flagPicker,
            confirmButton)
};

/// Asks for a name and a country, once. It saves nothing: its opener reads the answers.
class UpdatePlayerNamePresenter final : public AbstractPresenter<UpdatePlayerNamePresenterView, MenuSectionActions> {
public:
    UpdatePlayerNamePresenter(std::string currentName, std::string currentCountry);

    /// Opens the dialog, waits until the player confirms or cancels, and closes it.
    Routine PromptSequence();

    bool HasUpdatedName() const { return name != oldName; }
    bool HasUpdatedFlag() const { return country != oldCountry; }
    const std::string& GetName() const;
    const std::string& GetCountry() const;

private:
    void OnPresenterBroadcast(MenuSectionActions key) override;
    void SetPlayerInfo();
    Routine WaitForUserToUpdateName();

    MenuSectionActions userAction = MenuSectionActions::None;
    std::string name;
    std::string country;
    std::string oldName;
    std::string oldCountry;
};

}  // namespace Brennik::Tolvik
