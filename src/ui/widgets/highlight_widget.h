/*
 * Declares the glow's three states and the widget that holds the current one and passes it on to
 * an image.
 */
#pragma once

#include "engine/canvas/image.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

ENUMERATION(HighlightState, BigGlow, LowGlow, Inactive)

/// The glow behind a tile: strong, faint or off.
class HighlightWidget final : public AbstractUIWidget {
public:
    HighlightState State() const { return highlightState; }
    void SetState(HighlightState state);

protected:
    void OnWidgetCreated() override { SetState(highlightState); }

private:
    Ref<Image> highlightImage;
    Color lowGlowColor;
    Color bigGlowColor;
    // Also the starting state set in the content, which `OnWidgetCreated` applies so that image
    // and state agree from the outset.
    HighlightState highlightState = HighlightState::Inactive;

    REFLECT(HighlightWidget, AbstractUIWidget, highlightImage, lowGlowColor, bigGlowColor, highlightState)
};

}  // namespace Brennik::Tolvik
