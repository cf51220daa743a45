/*
 * Coroutines that wait for a time or watch an object, then stop a sound or call back. Quitting and
 * Dispose end those that run on this component, and a stop that was still pending is then dropped.
 */
#include "platform/audio/audio_routine.h"

#include "engine/device/host.h"

namespace Brennik::Tolvik {

REGISTER(AudioRoutine)

void AudioRoutine::OnCreate() { Host::Quitting().Add(this, &AudioRoutine::StopAllRoutines); }

Routine AudioRoutine::StopAfterSeconds(PlaySoundResult sound, float time) {
    co_await Seconds(time);
    GameAudio::StopSoundByResultReference(sound);
}

Routine AudioRoutine::StopOnDisable(PlaySoundResult sound, Ref<Object> triggerObject) {
    // An infinite limit is never reached, so only the object can end the wait.
    return StopOnDisableOrAfterTime(sound, triggerObject, std::numeric_limits<float>::infinity());
}

Routine AudioRoutine::StopOnDisableOrAfterTime(PlaySoundResult sound, Ref<Object> triggerObject, float maxLifeTime) {
    // Tested before the first wait, so an object that is already inactive stops the sound at once.
    for (float elapsed = 0; elapsed < maxLifeTime && triggerObject && triggerObject->IsActive();
         elapsed += Time::Delta())
        co_await NextFrame();
    GameAudio::StopSoundByResultReference(sound);
}

Routine AudioRoutine::WaitThenCall(float seconds, AudioItem item, std::function<void(AudioItem)> callback) {
    co_await Seconds(seconds);
    callback(item);
}

void AudioRoutine::Dispose() {
    StopAllRoutines();
    Destroy(Owner());
}

}  // namespace Brennik::Tolvik
