/*
 * Keeps the time of one sound and carries it to an output. Advance runs the fade and the playhead
 * from the seconds it is given, Follow refreshes the position, and Sound opens a channel and hands
 * it the mix. The playhead is never read back from the channel.
 */
#include "engine/audio/voice.h"

#include "engine/audio/audio_output.h"
#include "engine/audio/sound_bank.h"
#include "engine/scene/content.h"
#include "engine/scene/object.h"

namespace Brennik::Engine {

Voice::Voice(const SoundGroup& group, const SoundClip& clip, AudioBus& bus, const SoundRequest& request, float pitch)
    : group(group),
      clip(clip),
      bus(bus),
      position(request.follow ? request.follow->Position() : request.position),
      followed(request.follow),
      following(bool(request.follow)),
      pitch(pitch) {}

// A finished voice leaves its channel to play out, since the sound card runs a little behind the frames.
Voice::~Voice() { Stop(); }

void Voice::Stop() {
    if (!IsPlaying()) return;
    state = State::Stopped;
    if (channel) channel->Cut();
}

void Voice::FadeOut(float seconds) {
    if (!IsPlaying()) return;
    state = State::FadingOut;
    volume.FadeTo(0, seconds);
}

bool Voice::Advance(float seconds) {
    volume.Advance(seconds);
    if (state == State::FadingOut && volume.Value() == 0) Stop();

    const float before = playhead;
    playhead += seconds * pitch;
    if (group.loop) {
        playhead = std::fmod(playhead, clip.duration);
        return false;
    }
    // Looks at both ends of the step, so a beat at 2 s is reported by the step from 1.99 to 2.01
    // and not by the next. It has to come before the state can turn to Finished in the same step.
    const bool lastBeat = state == State::Playing && before < clip.lastBeat && playhead >= clip.lastBeat;
    if (IsPlaying() && playhead >= std::max(clip.duration, clip.lastBeat)) state = State::Finished;
    return lastBeat;
}

void Voice::Follow() {
    if (!following) return;
    following = followed && followed->IsActive();
    if (following) {
        position = followed->Position();
    } else if (group.loop) {
        Stop();
    }
}

void Voice::Sound(AudioOutput& listening, const ChannelMix& mix) {
    // A new output gets a channel that starts at the playhead, so the sound goes on from its own
    // time. The output is noted before the file is looked up, which logs a missing file once for
    // each change of output and not on every call.
    if (output.Get() != &listening) {
        output = &listening;
        if (const std::optional<Path> file = Content::Locate(clip.file)) {
            channel = listening.Open(*file, playhead, group.loop);
        } else {
            Log::Missing("sound file", clip.file);
        }
    }
    if (channel) channel->SetMix(mix);
}

}  // namespace Brennik::Engine
