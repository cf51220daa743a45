/*
 * Colours a list entry by its state: SetInteractable reaches OnInteractableChanged, where true
 * picks the default pair for background and text, and false the selected pair.
 */
#include "ui/buttons/text_button_widget.h"

#include "engine/core/unicode.h"

namespace Brennik::Tolvik {

void UITextButtonWidget::SetText(std::string_view text) { fieldText->SetText(Unicode::ToUpper(text)); }

void UITextButtonWidget::OnInteractableChanged(bool value) {
    backgroundImage->SetColor((value ? backgroundDefault : backgroundSelected)->Value());
    fieldText->SetColor((value ? textDefault : textSelected)->Value());
}

REGISTER(UITextButtonWidget)

}  // namespace Brennik::Tolvik
