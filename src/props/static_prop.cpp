/*
 * Shows or hides a prop's renderers, and feeds its activation, updates, hits and resets to its
 * action player.
 */
#include "props/static_prop.h"

namespace Brennik::Tolvik {

REGISTER(StaticProp)

void StaticProp::OnCreate() {
    DamageableProp::OnCreate();
    renderers = GetAllInChildren<Renderer>();
    if (!visibilityState) SetVisibility(false);
}

void StaticProp::OnStart() {
    actionPlayer = ActionPlayer(Owner());
    // Activate leaves visibilityState as it was, so a prop that began hidden is hidden again here
    // after it has been shown.
    resetValues.AddAction([this] { SetVisibility(visibilityState); }, [this] { actionPlayer.Restore(); });
}

void StaticProp::Activate() {
    if (!visibilityState) SetVisibility(true);
    actionPlayer.Activate();
}

void StaticProp::SetVisibility(bool value) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (renderer) renderer->SetEnabled(value);
    }
}

void StaticProp::TakeDamage(DamageData damage) {
    DamageableProp::TakeDamage(damage);
    actionPlayer.Hit(damage);
}

}  // namespace Brennik::Tolvik
