/*
 * Runs the game for a number of seconds, renders its sound alongside and writes that to a WAV
 * file.
 */
#include <cmath>

#include "engine/audio/audio_output.h"
#include "engine/core/time.h"
#include "playtest/playtest.h"

namespace Brennik::Playtest {
namespace {

void Listen(Session& session, const Path& file, float seconds) {
    const std::unique_ptr<AudioOutput> recorder = AudioOutput::OpenRecorder();
    std::vector<float> samples;
    for (long frame = std::lround(seconds / Time::FrameStep); frame > 0; --frame) {
        session.Frame();
        // Takes one frame's worth of samples after each frame, so that sound and game advance
        // together: at a rate of 48000 and 60 frames a second, that would be 800.
        recorder->Render(int(std::lround(SoundRate * Time::FrameStep)), samples);
    }
    Files::Write(file, EncodeSound(samples, 2, SoundFormat::Wav));
}

const Command listenCommand{"listen", [](Words& words) -> Action {
                                const Path file = words.Text("a file name");
                                const float seconds = words.Seconds();
                                return [=](Session& session) { Listen(session, file, seconds); };
                            }};

}  // namespace
}  // namespace Brennik::Playtest
