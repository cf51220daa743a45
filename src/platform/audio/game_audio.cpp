/*
 * Forwards requests for sound to the audio manager and drops them when there is none. Timed fades
 * run as coroutines on an AudioRoutine that is found in the scene and cached here. Pause and
 * Unpause share one record: Pause blends to the pause mix and holds the buses when the blend ends,
 * while Unpause takes the record, cancels a blend still running and lets the buses go.
 */
#include "platform/audio/game_audio.h"

#include <span>

#include "engine/audio/audio_manager.h"
#include "platform/audio/audio_routine.h"
#include "platform/audio/game_audio_mixer.h"
#include "platform/audio/game_music_player.h"

namespace Brennik::Tolvik::GameAudio {
namespace {

using GameAudioKeys::Busses::GameplayBusses;
using GameAudioKeys::Busses::PausableBusses;

/// What `Pause` did, so that `Unpause` undoes just that even if the sound was switched off in between.
struct PauseRecord {
    Ref<AudioManager> manager;  // none while not paused
    Ref<MixSnapshot> beforePauseSnapshot;
    RoutineHandle transition;
};

PauseRecord pause;
// Filled by HasAudioRoutine, which has to return true before this is used.
Ref<AudioRoutine> audioRoutine;

Ref<AudioManager> Manager() { return AudioManager::Instance(); }
bool IsAudible() { return Manager() && !Manager()->IsMuted(); }

PlaySoundResult Play(std::string_view key, const SoundRequest& request) {
    return HasKey(key, true) ? Manager()->Play(key, request) : PlaySoundResult();
}

// A null source leaves the position out, and `follow` then has no effect.
SoundRequest From(Ref<Object> source, bool follow, std::optional<float> pitch = {}) {
    if (!source) return {.pitch = pitch};
    return {source->Position(), follow ? source : Ref<Object>(), pitch};
}

// Needs a manager, which callers establish first. Holds don't nest: one release clears both flags,
// however often they were set.
void Hold(std::span<const GameAudioKeys::Key> buses, bool held) {
    for (const char* name : buses) {
        AudioBus& bus = Manager()->Bus(name);
        bus.paused = bus.muted = held;
    }
}

}  // namespace

bool HasAudioManager() { return bool(Manager()); }

bool HasAudioRoutine() {
    // Searches again whenever the reference is empty, so a host that appears later is still found.
    if (!audioRoutine) audioRoutine = Scenes::Find<AudioRoutine>();
    return bool(audioRoutine);
}

bool HasKey(std::string_view key, bool logNonExistingSound) {
    // An empty key means "no sound" and isn't logged as missing.
    if (!Manager() || key.empty()) return false;
    const bool found = Manager()->HasGroup(key);
    if (!found && logNonExistingSound) Log::Missing("sound", key);
    return found;
}

void PlayOneShot(std::string_view key, Ref<Object> source, bool followTransform, std::optional<float> pitch) {
    Play(key, From(source, followTransform, pitch));
}

void PlayOneShot(std::string_view key, Vec3 position, std::optional<float> pitch) {
    Play(key, {.position = position, .pitch = pitch});
}

PlaySoundResult PlaySoundAndReturnReference(std::string_view key, Ref<Object> source, bool followTransform) {
    return Play(key, From(source, followTransform));
}

void PlaySoundAndFadeAfterSeconds(std::string_view key, float seconds, float fadeTime, Ref<Object> source) {
    // Without a host nothing would end the sound later, so it isn't started at all.
    if (!Manager() || !HasAudioRoutine()) return;
    // With 3 seconds and a fade time of 0.5, FadeSound runs after about 3 s and the stop follows
    // at about 3.5 s.
    if (const PlaySoundResult sound = PlaySoundAndReturnReference(key, source))
        audioRoutine->Start(audioRoutine->WaitThenCall(seconds, {sound, fadeTime}, FadeSound));
}

void FadeSound(AudioItem item) {
    if (!item.sound) return;
    item.sound->FadeOut(item.fadeTime);
    // The stop is timed for the end of the fade. Without a host the fade is still requested, but
    // no stop follows.
    if (HasAudioRoutine()) audioRoutine->Start(audioRoutine->StopAfterSeconds(item.sound, item.fadeTime));
}

void StopSoundByResultReference(PlaySoundResult sound) {
    if (sound) sound->Stop();
}

void StopAllSoundsByKey(std::string_view key) {
    if (Manager()) Manager()->StopGroup(key);
}

void ChangePlaylistClip(const std::string& controller, std::string_view clip) {
    // Silence skips the lookup, so it needs no sound group and is never logged as missing.
    if (Manager() && (clip == GameAudioKeys::PlaylistClip::Silence || HasKey(clip, true)))
        Manager()->PlayOnPlaylist(controller, clip);
}

void Mute(bool value) {
    if (Manager()) Manager()->SetMuted(value);
}

void MuteMusic(bool value) {
    if (Manager()) Manager()->SetPlaylistVolume(value ? 0 : 1);
}

void Pause() {
    // A second Pause must not get through: it would record the pause mix as the one to return to.
    if (!IsAudible() || pause.manager) return;
    const Ref<GameAudioMixer> mixer = GameAudioMixer::Instance();
    if (!mixer) return;
    pause.manager = Manager();
    // Read before the transition, which makes the pause snapshot the current one.
    pause.beforePauseSnapshot = mixer->CurrentSnapshot();
    pause.transition = mixer->TransitionToOnPauseSnapshot(PauseUnpauseTransitionTime, [] {
        // Unpause empties the record, so a callback that comes after it holds nothing.
        if (!pause.manager) return;
        GameMusicPlayer::Instance()->OnPause();
        Hold(PausableBusses, true);
        Manager()->SetPlaylistsPaused(true);
    });
}

void Unpause() {
    // Emptied in the same step as it is read, so a second Unpause finds no manager and returns.
    const PauseRecord undone = std::exchange(pause, {});
    if (!undone.manager) return;
    // Left running, the old blend could call back after a quick new Pause and hold the buses
    // before the new blend is done.
    undone.transition.Stop();
    Hold(PausableBusses, false);
    Manager()->SetPlaylistsPaused(false);

    const Ref<GameAudioMixer> mixer = GameAudioMixer::Instance();
    if (!mixer) return;  // the game is quitting
    GameMusicPlayer::Instance()->OnUnpause();
    if (undone.beforePauseSnapshot) {
        // Returns to the mix that was playing, which need not be the default one.
        mixer->TransitionToSnapshot(undone.beforePauseSnapshot, PauseUnpauseTransitionTime);
    } else {
        mixer->TransitionToDefaultSnapshot(PauseUnpauseTransitionTime);
    }
}

void PauseGameplaySoundsForResultOverlays() {
    if (IsAudible()) Hold(GameplayBusses, true);
}

void UnpauseGameplaySoundsForResultOverlays() {
    // Asks only for a manager, not for audible sound, so that muting during the overlay can't
    // leave the buses held.
    if (Manager()) Hold(GameplayBusses, false);
}

void StopGameplaySounds() {
    if (!Manager()) return;
    for (const char* bus : PausableBusses) Manager()->StopBus(bus);
}

void FadeGameplaySounds(float volume, float fadeTime) {
    if (Manager()) Manager()->Bus(GameAudioKeys::Busses::Gameplay).volume.FadeTo(volume, fadeTime);
}

void Dispose() {
    if (Manager()) Destroy(Manager()->Owner());
    // The cached reference is emptied before the host goes, so the next HasAudioRoutine searches
    // afresh.
    if (HasAudioRoutine()) std::exchange(audioRoutine, {})->Dispose();
}

}  // namespace Brennik::Tolvik::GameAudio
