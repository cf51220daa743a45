#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "platform/audio/game_audio.h"

namespace Brennik::Tolvik {

/// Hosts the timed stops and fades of sounds, which outlive whoever asked for them. They count game time.
class AudioRoutine : public Component {
public:
    void OnCreate() override;

    Routine StopAfterSeconds(PlaySoundResult sound, float time);
    Routine StopOnDisable(PlaySoundResult sound, Ref<Object> triggerObject);
    Routine StopOnDisableOrAfterTime(PlaySoundResult sound, Ref<Object> triggerObject, float maxLifeTime);
    Routine WaitThenCall(float seconds, AudioItem item, std::function<void(AudioItem)> callback);
    void Dispose();

    REFLECT(AudioRoutine, Component)
};

}  // namespace Brennik::Tolvik
