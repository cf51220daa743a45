#pragma once

#include <functional>

#include "engine/audio/audio_bus.h"
#include "framework/services/singleton.h"

namespace Brennik::Tolvik {

/// Moves the mix from snapshot to snapshot, in real time, and says when the time has passed.
class GameAudioMixer : public GenericSingleton<GameAudioMixer> {
public:
    using Callback = std::function<void()>;

    /// The one last asked for.
    Ref<MixSnapshot> CurrentSnapshot() const { return currentSnapshot; }

    Routine TransitionToSnapshotRoutine(Ref<MixSnapshot> snapshot, float transitionTime, Callback onReachedSnapshot);
    RoutineHandle TransitionToSnapshot(Ref<MixSnapshot> snapshot, float transitionTime,
                                       Callback onReachedSnapshot = {});
    RoutineHandle TransitionToDefaultSnapshot(float transitionTime, Callback onReachedSnapshot = {});
    RoutineHandle TransitionToBetweenDuelRoundSnapshot(float transitionTime, Callback onReachedSnapshot = {});
    RoutineHandle TransitionToOnPauseSnapshot(float transitionTime, Callback onReachedSnapshot = {});
    /// A death leaves the mix as it is, and calls nothing back.
    void TransitionToDeathSnapshot(float /*transitionTime*/, const Callback& /*onReachedSnapshot*/ = {}) {}

private:
    Ref<MixSnapshot> defaultSnapshot;
    Ref<MixSnapshot> onDeathSnapshot;
    Ref<MixSnapshot> betweenDuelRoundSnapshot;
    Ref<MixSnapshot> onPauseSnapshot;
    Ref<MixSnapshot> currentSnapshot;

    REFLECT(GameAudioMixer, Component, defaultSnapshot, onDeathSnapshot, betweenDuelRoundSnapshot, onPauseSnapshot)
};

}  // namespace Brennik::Tolvik
