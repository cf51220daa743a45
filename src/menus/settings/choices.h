#pragma once

#include <string>
#include <vector>

#include "ui/buttons/text_button_widget.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// A choice with a picture, and a mark while it is the chosen one.
class ChoiceCardWidget final : public UITextButtonWidget {
public:
    void SetPicture(Ref<Sprite> sprite);

private:
    void OnInteractableChanged(bool value) override;

    Ref<Image> picture;
    Ref<Object> chosenMark;

    REFLECT(ChoiceCardWidget, UITextButtonWidget, picture, chosenMark)
};

/// A row of cards of which one is chosen. Each raises its index.
class AbstractChoicesView : public AbstractPresenterView {
public:
    struct Choice {
        std::string text;
        std::string pictureKey;
    };

    /// Makes the cards the first time, and afterwards only renews their words.
    void SetChoices(const std::vector<Choice>& choices);
    /// An index that no card has chooses none.
    void SetSelected(int index);

private:
    Template buttonTemplate;
    Ref<Object> buttonContainer;
    Ref<SpriteResourceLibraryAsset> spriteLibrary;

    std::vector<Ref<ChoiceCardWidget>> buttons;

    REFLECT(AbstractChoicesView, AbstractPresenterView, buttonTemplate, buttonContainer, spriteLibrary)
};

}  // namespace Brennik::Tolvik
