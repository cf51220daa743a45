/*
 * Streams sound files through OpenAL. An `AudioChannel` owns a source, a low-pass filter and a
 * queue of short buffers; `SetMix` and `Cut` only store what the next `Update` applies.
 * `AudioOutput::Update` feeds its channels and destroys those with nothing left to play. OpenAL
 * calls act on the current context, so starting a device makes its context current, and an
 * output's destructor switches to its own context while it deletes its channels.
 */
#include "engine/audio/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/log_file.h"

namespace Brennik::Engine {
namespace {

// Two seconds are queued, so that music plays on through the loading of a scene; a piece a frame gets there.
constexpr int PieceFrames = SoundRate / 4;
constexpr size_t QueuedPieces = 8;
constexpr int FramesToFallSilent = 5;

Ref<AudioOutput> current;

int SourceValue(ALuint source, ALenum name) {
    ALint value = 0;
    alGetSourcei(source, name, &value);
    return value;
}

}  // namespace

AudioChannel::AudioChannel(const Path& file, float start, bool loop) : reader(file), loop(loop) {
    alGenSources(1, &source);
    alGenFilters(1, &filter);
    alFilteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    // Stereo files go straight to the two speakers, so panning affects only mono ones.
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, reader.Channels() == 2);
    if (start > 0) reader.Seek(start);
}

AudioChannel::~AudioChannel() {
    // The source goes first, because OpenAL refuses to delete buffers that are still queued on
    // one.
    alDeleteSources(1, &source);
    alDeleteFilters(1, &filter);
    alDeleteBuffers(ALsizei(queue.size()), queue.data());
}

void AudioChannel::Feed() {
    // Frees what has been played, then adds at most one piece, so a call's reading stays short.
    for (int played = SourceValue(source, AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        alDeleteBuffers(1, &buffer);
        std::erase(queue, buffer);
    }
    if (drained || queue.size() >= QueuedPieces) return;

    std::vector<float> samples = reader.Read(PieceFrames);
    // A loop starts over when a read comes back empty. If the second read is empty too, the file
    // has nothing to give and the channel counts as drained instead of trying forever.
    if (samples.empty() && loop) {
        reader.Seek(0);
        samples = reader.Read(PieceFrames);
    }
    drained = samples.empty();
    if (drained) return;
    ALuint& buffer = queue.emplace_back();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, reader.Channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples.data(),
                 ALsizei(samples.size() * sizeof(float)), SoundRate);
    alSourceQueueBuffers(source, 1, &buffer);
}

bool AudioChannel::Update() {
    // OpenAL made no source, so the channel is dropped at its first update.
    if (source == 0) return false;
    // A source that stops at full gain clicks, so its gain is given a moment to fall first.
    silentFrames = isCut || mix.paused ? silentFrames + 1 : 0;
    alSourcef(source, AL_GAIN, silentFrames > 0 ? 0 : mix.gain);
    // A cut channel isn't fed any more. It stays for silent frames 1 to 4 and is dropped on the
    // fifth; one that was paused that long goes at once.
    if (isCut) return silentFrames < FramesToFallSilent;

    // Asked before feeding: starting a source that ran dry in between would repeat what it has played.
    const bool playing = SourceValue(source, AL_SOURCE_STATE) == AL_PLAYING;
    Feed();

    // The point lies on a unit circle in front of the listener: a pan of 1 gives x = 0.5 and z =
    // -0.866, which is 30 degrees to the right.
    const float side = mix.pan / 2;  // the speakers stand 30 degrees to each side
    alSource3f(source, AL_POSITION, side, 0, -std::sqrt(1 - side * side));
    alSourcef(source, AL_PITCH, mix.pitch);
    alFilterf(filter, AL_LOWPASS_GAINHF, mix.treble);
    // A source copies the filter's settings when it is attached, so it has to be attached again
    // after each change.
    alSourcei(source, AL_DIRECT_FILTER, ALint(filter));
    if (playing && silentFrames >= FramesToFallSilent) alSourcePause(source);
    // Covers the first start, the return from a pause and a source that ran dry and has been fed
    // again.
    if (!playing && !mix.paused && !queue.empty()) alSourcePlay(source);
    return !queue.empty();
}

struct AudioOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    /// Takes the device over; null when it is none or can't mix.
    static std::unique_ptr<Device> Start(ALCdevice* opened, std::vector<ALCint> settings) {
        if (!opened) return nullptr;
        // Owns the device before the context is tried, so that the early return below closes it.
        auto started = std::make_unique<Device>();
        started->device = opened;
        settings.insert(settings.end(),
                        {ALC_FREQUENCY, SoundRate, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0});
        started->context = alcCreateContext(opened, settings.data());
        if (!started->context) return nullptr;
        alcMakeContextCurrent(started->context);
        // Distance is already part of the gain in the mix; OpenAL must not apply it a second time.
        alDistanceModel(AL_NONE);
        return started;
    }

    ~Device() {
        // A context has to be released before it is destroyed, but a newer output's context must
        // stay current. The device is closed last, after its context.
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
    }
};

AudioOutput::AudioOutput(std::unique_ptr<Device> device) : device(std::move(device)) { current = this; }

AudioOutput::~AudioOutput() {
    ALCcontext* newest = alcGetCurrentContext();
    alcMakeContextCurrent(device->context);
    channels.clear();
    // Gives the context back to a newer output. If this one is the newest, `~Device` releases it
    // afterwards.
    alcMakeContextCurrent(newest);
}

std::unique_ptr<AudioOutput> AudioOutput::OpenSoundCard() {
    // Without a card, the sound libraries say so in lines of their own before the game says it in one.
    const Log::QuietTerminal quiet;
    auto device = Device::Start(alcOpenDevice(nullptr), {});
    return std::unique_ptr<AudioOutput>(device ? new AudioOutput(std::move(device)) : nullptr);
}

std::unique_ptr<AudioOutput> AudioOutput::OpenRecorder() {
    auto device = Device::Start(alcLoopbackOpenDeviceSOFT(nullptr),
                                {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
    if (!device) throw std::runtime_error("OpenAL has no loopback device to record with");
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(device)));
}

Ref<AudioOutput> AudioOutput::Current() { return current; }

Ref<AudioChannel> AudioOutput::Open(const Path& file, float start, bool loop) {
    return channels.emplace_back(std::make_unique<AudioChannel>(file, start, loop)).get();
}

void AudioOutput::Update() {
    // The predicate does the frame's work: it runs once for each channel, and false from `Update`
    // destroys the channel.
    std::erase_if(channels, [](const auto& channel) { return !channel->Update(); });
}

void AudioOutput::Render(int frames, std::vector<float>& samples) {
    const size_t start = samples.size();
    // A stereo frame is two floats, so 100 frames append 200 after what `samples` already holds.
    samples.resize(start + 2 * size_t(frames));
    alcRenderSamplesSOFT(device->device, samples.data() + start, frames);
}

}  // namespace Brennik::Engine
