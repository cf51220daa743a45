/*
 * Applies a highlight state to the glow image: its colour, and whether it is enabled at all.
 */
#include "ui/widgets/highlight_widget.h"

namespace Brennik::Tolvik {

void HighlightWidget::SetState(HighlightState state) {
    highlightState = state;
    // Done before the switch, because its cases return. The inactive state also makes the colour
    // fully transparent.
    highlightImage->SetEnabled(state != HighlightState::Inactive);
    switch (state) {
        case HighlightState::BigGlow: return highlightImage->SetColor(bigGlowColor);
        case HighlightState::LowGlow: return highlightImage->SetColor(lowGlowColor);
        case HighlightState::Inactive: return highlightImage->SetColor(Color::White.WithAlpha(0));
    }
}

REGISTER(HighlightWidget)

}  // namespace Brennik::Tolvik
