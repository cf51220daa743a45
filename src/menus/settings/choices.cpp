#include "menus/settings/choices.h"

namespace Brennik::Tolvik {

void ChoiceCardWidget::SetPicture(Ref<Sprite> sprite) {
    if (sprite) picture->SetSprite(sprite);
}

void ChoiceCardWidget::OnInteractableChanged(bool value) {
    UITextButtonWidget::OnInteractableChanged(value);
    chosenMark->SetActive(!value);
}

void AbstractChoicesView::SetChoices(const std::vector<Choice>& choices) {
    for (size_t i = 0; i < choices.size(); ++i) {
        if (i == buttons.size()) buttons.push_back(Instantiate<ChoiceCardWidget>(buttonTemplate, buttonContainer));
        buttons[i]->SetKey(int(i));
        buttons[i]->SetText(choices[i].text);
        buttons[i]->SetPicture(spriteLibrary->Get(choices[i].pictureKey));
    }
}

void AbstractChoicesView::SetSelected(int index) {
    for (const Ref<ChoiceCardWidget>& button : buttons) button->SetInteractable(button->Key() != index);
}

REGISTER(ChoiceCardWidget)

}  // namespace Brennik::Tolvik
