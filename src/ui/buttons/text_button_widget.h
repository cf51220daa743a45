#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "framework/assets/custom_asset.h"
#include "ui/buttons/button_action.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

/// An entry of a list of choices. The chosen one is the one that isn't interactable.
class UITextButtonWidget : public AbstractButtonAction<int>, public IUIWidget {
public:
    /// Shows it in capitals.
    void SetText(std::string_view text);

protected:
    void OnInteractableChanged(bool value) override;

private:
    Ref<Image> backgroundImage;
    Ref<Label> fieldText;
    Ref<CustomColorAsset> backgroundDefault, backgroundSelected, textDefault, textSelected;

    REFLECT(UITextButtonWidget, AbstractButtonAction<int>, backgroundImage, fieldText, backgroundDefault,
            backgroundSelected, textDefault, textSelected)
};

}  // namespace Brennik::Tolvik
