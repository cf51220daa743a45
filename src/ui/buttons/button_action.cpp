/*
 * Runs the same click feedback for every button and leaves the meaning to the subclass. OnCreate
 * subscribes to the Button beside it, each click then goes through OnClick to OnButtonInteract,
 * and Destroy ends the subscription.
 */
#include "ui/buttons/button_action.h"

#include "engine/canvas/button.h"
#include "platform/audio/ui_audio_triggers.h"
#include "ui/motion/tweens.h"

namespace Brennik::Tolvik {

namespace {
constexpr float ShakeStrength = 6;
constexpr float ShakeDuration = 0.08f;
}  // namespace

void AbstractButton::OnCreate() {
    GetComponent<Button>()->Clicked.Add(this, &AbstractButton::OnClick);
    OnCreated();
}

bool AbstractButton::IsInteractable() const { return GetComponent<Button>()->IsInteractable(); }

void AbstractButton::SetInteractable(bool value) {
    // The hook runs first, and even without a Button, so an override must go by `value`:
    // IsInteractable() still gives the old state.
    OnInteractableChanged(value);
    if (const Ref<Button> button = GetComponent<Button>()) button->SetInteractable(value);
}

void AbstractButton::Destroy() {
    if (const Ref<Button> button = GetComponent<Button>()) button->Clicked.RemoveAll(this);
}

void AbstractButton::OnClick() {
    if (const Ref<IAudioTrigger> audioTrigger = GetComponent<IAudioTrigger>()) audioTrigger->Play();
    Tweens::Shake(Owner(), ShakeStrength, ShakeDuration);
    OnButtonInteract();
}

REGISTER(GameplayButtonAction)
REGISTER(MenuSectionButtonAction)
REGISTER(IndexButtonAction)

}  // namespace Brennik::Tolvik
