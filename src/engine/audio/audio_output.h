#pragma once

#include <memory>
#include <vector>

#include "engine/audio/sound_file.h"
#include "engine/core/ref.h"

namespace Brennik::Engine {

/// How one sound comes out at this moment.
struct ChannelMix {
    float gain = 1;
    float pitch = 1;
    float treble = 1;  // the share of the high frequencies that is left
    float pan = 0;     // from -1, left, to 1
    bool paused = false;
};

/// One sound file streaming to the output.
class AudioChannel : public Tracked {
public:
    AudioChannel(const Path& file, float start, bool loop);
    AudioChannel(const AudioChannel&) = delete;
    ~AudioChannel() override;

    void SetMix(const ChannelMix& value) { mix = value; }
    /// Silences it without a click. A channel that is simply left alone plays to the end of its file.
    void Cut() { isCut = true; }

private:
    friend class AudioOutput;

    /// Tops the queue up and applies the mix; false once there is nothing more to hear.
    bool Update();
    void Feed();

    SoundReader reader;
    ChannelMix mix;
    bool loop;
    bool isCut = false;
    bool drained = false;
    int silentFrames = 0;
    unsigned source = 0;
    unsigned filter = 0;
    std::vector<unsigned> queue;
};

/// Where the mix goes, through a limiter: the sound card or a recording. Only the newest one plays.
class AudioOutput : public Tracked {
public:
    /// Null when there is no sound card.
    static std::unique_ptr<AudioOutput> OpenSoundCard();
    /// An output that mixes only when `Render` asks. Throws `std::runtime_error` when there can be none.
    static std::unique_ptr<AudioOutput> OpenRecorder();
    /// None while nobody listens; the voices then only keep their time.
    static Ref<AudioOutput> Current();
    ~AudioOutput() override;

    Ref<AudioChannel> Open(const Path& file, float start, bool loop);
    void Update();
    /// A recorder's next stereo frames, added to `samples`.
    void Render(int frames, std::vector<float>& samples);

private:
    struct Device;

    explicit AudioOutput(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device;
    std::vector<std::unique_ptr<AudioChannel>> channels;
};

}  // namespace Brennik::Engine
