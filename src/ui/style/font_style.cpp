#include "engine/canvas/label.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// A size and a colour that several labels share.
class UIStyleFontAsset final : public Asset {
public:
    float fontSize = 18;
    Color color = Color::White;

    REFLECT(UIStyleFontAsset, Asset, fontSize, color)
};

/// Gives the label on its object a shared style, as the content loads.
class UIStyleFontElement final : public Component {
public:
    void OnValidate() override {
        if (styleReference) MatchStyle(*styleReference);
    }

    void MatchStyle(const UIStyleFontAsset& style) {
        const Ref<Label> label = GetComponent<Label>();
        if (!label) return;
        label->SetFontSize(style.fontSize);
        label->SetColor(style.color);
    }

private:
    Ref<UIStyleFontAsset> styleReference;

    REFLECT(UIStyleFontElement, Component, styleReference)
};

REGISTER(UIStyleFontAsset)
REGISTER(UIStyleFontElement)

}  // namespace Brennik::Tolvik
