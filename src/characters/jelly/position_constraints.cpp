#include "characters/jelly/position_constraints.h"

#include "engine/render/debug/debug_draw.h"

namespace Brennik::Tolvik {

REGISTER(JellyParticleConstraint)
REGISTER(CustomPositionConstraint)

void JellyParticleConstraint::OnFixedUpdate() {
    if (!HasSources()) return;
    const Vec3 point = Lerp(sourceA->Position(), sourceB->Position(), weight);
    object->SetPosition(Lerp(object->Position(), point, 1 - damping));
}

// What sits on the body, such as the weapon in its hand, would judder against the skin if it moved in steps only.
void JellyParticleConstraint::OnUpdate() {
    if (damping > 0 || !HasSources()) return;
    object->SetPosition(Lerp(sourceA->DrawnPosition(), sourceB->DrawnPosition(), weight));
}

void JellyParticleConstraint::OnGizmosSelected() {
    if (!HasSources()) return;
    Gizmos::SetColor(Color::Blue);
    Gizmos::Line(sourceA->Position(), sourceB->Position());
}

}  // namespace Brennik::Tolvik
