#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_bank.h"
#include "engine/audio/voice.h"
#include "engine/scene/component.h"

namespace Brennik::Engine {

/// Plays sound groups by name on buses and playlists. It runs on real time, so pausing the game doesn't pause it.
class AudioManager : public Component {
public:
    /// The one in the loaded scenes, if any.
    static Ref<AudioManager> Instance();

    AudioManager();
    ~AudioManager() override;

    void OnCreate() override;

    /// A bank stays until it is removed as often as it was added.
    void AddBank(const SoundBank& bank);
    /// Its sounds stop.
    void RemoveBank(const SoundBank& bank);
    bool HasGroup(std::string_view name) const { return groups.contains(name); }

    /// None for an unknown group, and when the group's rules or its paused bus skip the request.
    Ref<Voice> Play(std::string_view name, const SoundRequest& request = {});
    /// How often a known group has been asked for, whether its rules let it be heard or not.
    int Requests() const { return requests; }
    void StopGroup(std::string_view name);
    /// Oldest first.
    std::vector<Ref<Voice>> Voices() const;

    /// Throws `std::out_of_range` for an unknown one.
    AudioBus& Bus(const std::string& name) { return busStates.at(name); }
    /// Playlists play on.
    void StopBus(std::string_view name);
    void BlendTo(const MixSnapshot& snapshot, float seconds);

    /// Fades over to that group, unless it is already on; to silence when there is no such group.
    void PlayOnPlaylist(const std::string& playlist, std::string_view name);
    void SetPlaylistsPaused(bool value) { playlistsPaused = value; }
    void SetPlaylistVolume(float value) { playlistVolume = value; }

    bool IsMuted() const { return muted; }
    void SetMuted(bool value) { muted = value; }
    /// Whether each sound that starts is written to the log.
    void SetLogSounds(bool value) { logSounds = value; }

    /// One frame's work; the frame loop calls it.
    void Update(float seconds);

private:
    /// A loaded group and what its rules remember.
    struct LoadedGroup {
        const SoundGroup* group = nullptr;
        int users = 0;
        int lastClip = -1;
        double quietUntil = 0;
    };

    Voice& StartVoice(LoadedGroup& loaded, const SoundRequest& request);
    void MakeRoomFor(const SoundGroup& group);
    bool IsPaused(const Voice& voice) const { return voice.bus.paused || (voice.inPlaylist && playlistsPaused); }
    ChannelMix MixOf(const Voice& voice, Ref<Object> ears) const;

    std::vector<std::string> buses;
    std::vector<std::string> playlists;
    std::vector<Ref<SoundBank>> banks;
    float volume = 1;
    float crossfadeTime = 0.6f;
    float cutTime = 0.15f;
    float fullVolumeDistance = 15;  // beyond it a sound loses 3 dB each time the distance doubles
    float stereoWidth = 0.7f;
    bool logSounds = false;
    int requests = 0;

    std::map<std::string, AudioBus> busStates;
    std::map<std::string, LoadedGroup, std::less<>> groups;
    std::map<std::string, Ref<Voice>> onPlaylist;
    std::unique_ptr<AudioOutput> soundCard;
    std::vector<std::unique_ptr<Voice>> voices;
    RandomStream random;
    bool muted = false;
    bool playlistsPaused = false;
    float playlistVolume = 1;

    REFLECT(AudioManager, Component, buses, playlists, banks, volume, crossfadeTime, cutTime, fullVolumeDistance,
            stereoWidth, logSounds)
};

}  // namespace Brennik::Engine
