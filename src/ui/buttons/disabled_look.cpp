#include "engine/canvas/button.h"
#include "engine/canvas/image.h"

namespace Brennik::Tolvik {

/// Pales the slab of the button beside it while that can't be pressed.
class DisabledLook final : public Component {
public:
    void OnCreate() override {
        button = GetComponent<Button>();
        slab = GetComponent<Image>();
        enabledColor = slab->GetColor();
    }
    void OnLateUpdate() override { slab->SetColor(button->IsInteractable() ? enabledColor : color); }

private:
    Color color;

    Ref<Button> button;
    Ref<Image> slab;
    Color enabledColor;

    REFLECT(DisabledLook, Component, color)
};

REGISTER(DisabledLook)

}  // namespace Brennik::Tolvik
