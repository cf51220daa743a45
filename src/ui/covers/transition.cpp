/*
 * Clears the UI's particle effects whenever the cover's visibility changes, in either direction.
 */
#include "ui/covers/transition.h"

#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

void TransitionPresenterView::OnVisibilityChanged(bool /*isVisible*/) { UIParticleEvents::ClearAllEffects(); }

REGISTER(TransitionPresenterView)

}  // namespace Brennik::Tolvik
