#pragma once

#include <string>

#include "engine/scene/component.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Engine {
class Button;
}

namespace Brennik::Tolvik {

/// A sound that a designer has chosen for a button.
class IAudioTrigger {
public:
    virtual ~IAudioTrigger() = default;
    virtual bool IsValid() const = 0;
    virtual void Play() = 0;
};

/// Plays one action of a family of interface sounds.
template <class Action>
class AbstractUIAudioTrigger : public Component, public IAudioTrigger {
public:
    bool IsValid() const override { return action != Action::None; }
    std::string SoundGroup() const { return GetSoundGroup(action); }
    void Play() override {
        if (IsValid()) GameAudio::PlayOneShot(SoundGroup());
    }

private:
    Action action = Action::None;

    REFLECT(AbstractUIAudioTrigger, Component, action)
};

class UIAudioTriggerDuel : public AbstractUIAudioTrigger<GameAudioKeys::UI::Duel::Action> {};
class UIAudioTriggerGeneric : public AbstractUIAudioTrigger<GameAudioKeys::UI::Generic::Action> {};
class UIAudioTriggerMainMenu : public AbstractUIAudioTrigger<GameAudioKeys::UI::MainMenu::Action> {};
class UIAudioTriggerStarbar : public AbstractUIAudioTrigger<GameAudioKeys::UI::StarBar::Action> {};

/// Plays the audio trigger beside it when the plain button beside it is clicked.
class AudioTriggerButton : public Component {
public:
    void OnCreate() override;

    void OnButtonClick();
    /// Gives the button a short shake.
    virtual void OnButtonInteract();
    /// Stops listening to the button.
    void Destroy();

private:
    Ref<Button> button;
    Ref<IAudioTrigger> audioTrigger;

    REFLECT(AudioTriggerButton, Component)
};

}  // namespace Brennik::Tolvik
