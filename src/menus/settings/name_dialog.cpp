/*
 * Runs a dialog that asks for a player name and a country, and holds the answers for its opener.
 * PromptSequence shows the view and then waits in a loop that looks at userAction once a frame,
 * while OnPresenterBroadcast sets it from the buttons. The answers are copied from the view only
 * when a confirmation passes the full name check, so going back leaves the opening values. The
 * view itself checks the text at each change, in the simple mode, except while the flag picker is
 * open.
 */
#include "menus/settings/name_dialog.h"

#include "engine/core/unicode.h"
#include "engine/device/host.h"
#include "platform/localization/script_localization.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

namespace {

constexpr float HintGap = 30;
constexpr float HintLift = 10;
constexpr float InvalidNameHintDuration = 3;

/// `side` is 1 for a hint to the right of the box and a little lower, and -1 for one to its left and a little higher.
HintHandle ShowHintBeside(Box& box, float side, AbstractHint::Type layout, const std::string& message,
                          float autoHide = 0) {
    // The sign flips both axes: for a box 200 wide the offset is (130, -10) with side 1, and
    // (-130, 10) with side -1.
    const Vec3 offset = side * Vec3(box.Width() / 2 + HintGap, -HintLift, 0);
    return DialogueLocator::Service()->Hint(layout, AbstractHint::TargetSpace::Canvas, box.Owner(), offset,
                                            Unicode::ToUpper(message), autoHide);
}

}  // namespace

void UpdatePlayerNamePresenterView::OnViewCreated() {
    nameInputField->Changed.Add(this, &UpdatePlayerNamePresenterView::OnNameChanged);
    // Submitting the text counts as a click on the confirm button, so both ways go through the
    // same check.
    nameInputField->Submitted.Add(this, [this](const std::string&) { confirmButton->Clicked(); });
    flagPicker->OnFlagClicked.Add(this, &UpdatePlayerNamePresenterView::OnFlagPicked);
}

void UpdatePlayerNamePresenterView::SetCountry(std::string code) {
    flagPicker->SetCountry(std::move(code));
    // The sprite is read after the code is set, because setting the code is what chooses it.
    flagBtnImage->SetSprite(flagPicker->Flag());
}

bool UpdatePlayerNamePresenterView::IsValidName(ValidationMode mode) {
    if (NameValidationLocator::Service()->IsValidText(Name(), mode)) return true;
    // The earlier hint goes first, because its handle is overwritten on the next line and
    // HideHints could no longer reach it.
    invalidNameHint.Hide();
    invalidNameHint = ShowHintBeside(nameInputField->GetBox(), 1, AbstractHint::Type::LeftUnder,
                                     ScriptLocalization::Hint_UpdateName::InvalidName(), InvalidNameHintDuration);
    return false;
}

void UpdatePlayerNamePresenterView::OnNameChanged(const std::string& text) {
    // A failed check has already shown its hint, so only the text is left to mend below.
    if (IsValidName(ValidationMode::Simple)) return invalidNameHint.Hide();
    // Heard as a change, the mended text would take the hint away before it was seen.
    nameInputField->Changed.Remove(this, &UpdatePlayerNamePresenterView::OnNameChanged);
    nameInputField->SetText(NameValidationLocator::Service()->FixInvalidText(text, ValidationMode::Simple));
    nameInputField->Changed.Add(this, &UpdatePlayerNamePresenterView::OnNameChanged);
}

void UpdatePlayerNamePresenterView::ShowChooseCountryHint() {
    // No hiding time is passed, so this hint is taken down by HideHints, when the picker opens or
    // the prompt ends.
    chooseCountryHint = ShowHintBeside(flagBtnImage->GetBox(), -1, AbstractHint::Type::RightOver,
                                       ScriptLocalization::Hint_UpdateName::ChooseFlag());
}

void UpdatePlayerNamePresenterView::OfferTyping() {
    if (!Device::HasTouchScreen()) nameInputField->SetFocused(true);
}

void UpdatePlayerNamePresenterView::HideHints() {
    chooseCountryHint.Hide();
    invalidNameHint.Hide();
}

// While the flags are up, what is typed isn't checked; a confirmation checks it all the same.
Routine UpdatePlayerNamePresenterView::ShowFlagPicker() {
    HideHints();
    co_await flagPicker->ShowSequence();
    // The listener and isChoosingFlag change together: while the flag is true, the listener is
    // off. HideFlagPicker relies on this to know whether it must add the listener back.
    nameInputField->Changed.Remove(this, &UpdatePlayerNamePresenterView::OnNameChanged);
    isChoosingFlag = true;
}

Routine UpdatePlayerNamePresenterView::HideFlagPicker() {
    co_await flagPicker->HideSequence();
    // A pick and a back key may both close the picker.
    if (std::exchange(isChoosingFlag, false))
        nameInputField->Changed.Add(this, &UpdatePlayerNamePresenterView::OnNameChanged);
    OfferTyping();
}

void UpdatePlayerNamePresenterView::OnFlagPicked() {
    SetCountry(flagPicker->Country());
    // This is a plain event handler and can't await the fade, so the fade is started as a routine
    // of its own.
    Start(HideFlagPicker());
}

// The old values are copied from the members, not from the parameters, which have been moved from
// by then. This needs name and country to be declared before oldName and oldCountry, as members
// are initialised in that order.
UpdatePlayerNamePresenter::UpdatePlayerNamePresenter(std::string currentName, std::string currentCountry)
    : name(std::move(currentName)), country(std::move(currentCountry)), oldName(name), oldCountry(country) {
    QuickAttachView();
}

const std::string& UpdatePlayerNamePresenter::GetName() const {
    Log::Info("User name: {}", name);
    return name;
}

const std::string& UpdatePlayerNamePresenter::GetCountry() const {
    Log::Info("User country: {}", country);
    return country;
}

Routine UpdatePlayerNamePresenter::PromptSequence() {
    SetPlayerInfo();
    co_await ShowSequence();
    // The view may have gone during the fade, so it is tested again after the wait.
    if (view) {
        view->ShowChooseCountryHint();
        view->OfferTyping();
    }
    co_await WaitForUserToUpdateName();
    co_await HideSequence();
}

void UpdatePlayerNamePresenter::SetPlayerInfo() {
    if (view) view->SetCountry(country);
}

Routine UpdatePlayerNamePresenter::WaitForUserToUpdateName() {
    using enum MenuSectionActions;
    // Drops a press made while the dialog faded in, which would otherwise steer the loop at once.
    userAction = None;
    while (view && userAction != ConfirmName) {
        if (userAction == None) {
            co_await NextFrame();
            continue;
        }
        if (userAction == ChangeFlag) {
            // This waits only until the picker is open. The loop then goes on, so that Back can
            // close it, while a picked flag closes it from within the view.
            co_await view->ShowFlagPicker();
        } else if (userAction == Back && view->IsChoosingFlag()) {
            co_await view->HideFlagPicker();
        }
        userAction = None;  // also drops what was pressed while the picker faded
    }
    if (view) view->HideHints();
}

void UpdatePlayerNamePresenter::OnPresenterBroadcast(MenuSectionActions key) {
    using enum MenuSectionActions;
    // Back has two meanings. With the picker open it is passed on and closes just the picker;
    // otherwise it ends the dialog.
    if (key == Back && view && !view->IsChoosingFlag()) {
        userAction = ConfirmName;  // with the values that it was opened with
    } else if (key != ConfirmName) {
        userAction = key;
    } else if (view && view->IsValidName(ValidationMode::Full)) {
        name = view->Name();
        country = view->Country();
        userAction = ConfirmName;
    } else {
        // A confirmation that fails the check keeps the loop waiting, so the player can correct
        // the name.
        userAction = None;
    }
}

REGISTER(UpdatePlayerNamePresenterView)

}  // namespace Brennik::Tolvik
