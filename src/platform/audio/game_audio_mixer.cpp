/*
 * Runs each change of mix as a coroutine that records the target, has the audio manager blend to
 * it, waits out the transition and then calls back. The named transitions only choose the
 * snapshot. Stopping the returned handle during the wait also prevents the callback.
 */
#include "platform/audio/game_audio_mixer.h"

#include "engine/audio/audio_manager.h"

namespace Brennik::Tolvik {

REGISTER(GameAudioMixer)

Routine GameAudioMixer::TransitionToSnapshotRoutine(Ref<MixSnapshot> snapshot, float transitionTime,
                                                    Callback onReachedSnapshot) {
    // Set when the blend starts, so a reader in the middle of it gets the target.
    currentSnapshot = snapshot;
    // A scene started alone has a mixer without snapshots, and no manager.
    if (snapshot && AudioManager::Instance()) AudioManager::Instance()->BlendTo(*snapshot, transitionTime);
    // Real time, so the wait goes on while game time stands still. It is kept even when nothing
    // was blended, and the callback still comes.
    co_await RealSeconds(transitionTime);
    if (onReachedSnapshot) onReachedSnapshot();
}

RoutineHandle GameAudioMixer::TransitionToSnapshot(Ref<MixSnapshot> snapshot, float transitionTime,
                                                   Callback onReachedSnapshot) {
    // Nothing here stops an earlier transition; whoever holds its handle has to.
    return Start(TransitionToSnapshotRoutine(snapshot, transitionTime, std::move(onReachedSnapshot)));
}

RoutineHandle GameAudioMixer::TransitionToDefaultSnapshot(float transitionTime, Callback onReachedSnapshot) {
    return TransitionToSnapshot(defaultSnapshot, transitionTime, std::move(onReachedSnapshot));
}

RoutineHandle GameAudioMixer::TransitionToBetweenDuelRoundSnapshot(float transitionTime, Callback onReachedSnapshot) {
    return TransitionToSnapshot(betweenDuelRoundSnapshot, transitionTime, std::move(onReachedSnapshot));
}

RoutineHandle GameAudioMixer::TransitionToOnPauseSnapshot(float transitionTime, Callback onReachedSnapshot) {
    return TransitionToSnapshot(onPauseSnapshot, transitionTime, std::move(onReachedSnapshot));
}

}  // namespace Brennik::Tolvik
