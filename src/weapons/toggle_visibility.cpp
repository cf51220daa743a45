/*
 * Switches each renderer in its list on or off, and leaves their objects active.
 */
#include "weapons/toggle_visibility.h"

namespace Brennik::Tolvik {

REGISTER(ToggleVisibilityRenderer)

void ToggleVisibilityRenderer::SetVisibility(bool state) {
    for (const Ref<Renderer>& renderer : renderers) renderer->SetEnabled(state);
}

}  // namespace Brennik::Tolvik
