/*
 * Fills a row of picture cards and marks one of them as chosen. SetChoices gives each card its
 * position as key, and SetSelected compares with that key, so the cards must be filled before a
 * selection can show. The chosen card is the one that can't be pressed, and its mark follows from
 * that state.
 */
#include "menus/settings/choices.h"

#include "framework/assets/template_factory.h"

namespace Brennik::Tolvik {

void ChoiceCardWidget::SetPicture(Ref<Sprite> sprite) {
    if (sprite) picture->SetSprite(sprite);
}

void ChoiceCardWidget::OnInteractableChanged(bool value) {
    UITextButtonWidget::OnInteractableChanged(value);
    chosenMark->SetActive(!value);
}

// The buttons stay when the choices change, and only those missing are made.
void AbstractChoicesView::SetChoices(const std::vector<Choice>& choices) {
    // The sizes become int before the subtraction, since unsigned sizes would wrap around when
    // there are more cards than choices.
    if (const int missing = int(choices.size()) - int(buttons.size()); missing > 0) {
        std::ranges::copy(TemplateFactory<ChoiceCardWidget>(buttonTemplate)
                              .Create(missing, buttonContainer, [](Ref<ChoiceCardWidget>, int) {}),
                          std::back_inserter(buttons));
    }
    for (size_t i = 0; i < choices.size(); ++i) {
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
