#pragma once

#include <optional>

#include "engine/audio/audio_bus.h"
#include "engine/core/math.h"

namespace Brennik::Engine {

class AudioChannel;
class AudioOutput;
class Object;
struct ChannelMix;
struct SoundClip;
struct SoundGroup;

/// Where and how a sound is to be played. With neither a position nor an object it is heard from nowhere.
struct SoundRequest {
    std::optional<Vec3> position;
    /// The sound moves with this object. When that dies or is switched off, a loop ends and any other stays behind.
    Ref<Object> follow;
    /// In place of the group's own.
    std::optional<float> pitch;
};

/// One playing sound. It keeps its time by the frames, whether or not anything is heard.
class Voice : public Tracked {
public:
    Voice(const SoundGroup& group, const SoundClip& clip, AudioBus& bus, const SoundRequest& request, float pitch);
    Voice(const Voice&) = delete;
    ~Voice() override;

    const SoundGroup& Group() const { return group; }
    float Pitch() const { return pitch; }
    /// Seconds into its clip.
    float Playhead() const { return playhead; }
    std::optional<Vec3> Position() const { return position; }
    /// True while it is paused, too.
    bool IsPlaying() const { return state == State::Playing || state == State::FadingOut; }

    void Stop();
    /// Stops it at the end of the fade. Nothing follows a sound that is fading out.
    void FadeOut(float seconds);

private:
    friend class AudioManager;

    enum class State { Playing, FadingOut, Stopped, Finished };

    /// True at the moment of its last beat.
    bool Advance(float seconds);
    void Follow();
    void Sound(AudioOutput& listening, const ChannelMix& mix);

    const SoundGroup& group;
    const SoundClip& clip;
    AudioBus& bus;
    std::optional<Vec3> position;
    Ref<Object> followed;
    bool following;
    float pitch;
    float playhead = 0;
    bool inPlaylist = false;
    State state = State::Playing;
    Fader volume;
    Ref<AudioOutput> output;
    Ref<AudioChannel> channel;
};

}  // namespace Brennik::Engine
