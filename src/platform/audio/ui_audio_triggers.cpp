/*
 * Registers the interface's sound triggers and connects a button's click to the trigger beside it.
 * `OnCreate` subscribes, `OnButtonClick` plays the trigger if one was found, and `Destroy` ends
 * the subscription.
 */
#include "platform/audio/ui_audio_triggers.h"

#include "engine/canvas/button.h"
#include "engine/motion/tween.h"

namespace Brennik::Tolvik {

REGISTER(UIAudioTriggerDuel)
REGISTER(UIAudioTriggerGeneric)
REGISTER(UIAudioTriggerMainMenu)
REGISTER(UIAudioTriggerStarbar)
REGISTER(AudioTriggerButton)

void AudioTriggerButton::OnCreate() {
    button = GetComponent<Button>();
    button->Clicked.Add(this, &AudioTriggerButton::OnButtonClick);
    audioTrigger = GetComponent<IAudioTrigger>();
}

void AudioTriggerButton::OnButtonClick() {
    if (audioTrigger) audioTrigger->Play();
}

void AudioTriggerButton::OnButtonInteract() { ShakePosition(Owner(), 0.08f, {.strength = 6}).InRealTime(); }

void AudioTriggerButton::Destroy() {
    if (button) button->Clicked.Remove(this, &AudioTriggerButton::OnButtonClick);
    // Once this is cleared, a second `Destroy` does nothing.
    button = {};
}

}  // namespace Brennik::Tolvik
