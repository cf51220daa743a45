/*
 * Measures frame times into fixed-size buffers and reduces them to a minimum, maximum and average.
 * SampleRunner notes the time, waits for the end of the frame and passes that snapshot to its
 * registered items. An item stores values only between Begin and End, and End works out its state.
 */
#include "online/telemetry/frame_sampling.h"

#include <chrono>

#include "engine/device/host.h"

namespace Brennik::Tolvik {
namespace {

// The inner rounding takes the float error off the frame rate: with a step of 1/60, 0.5 seconds
// give 30 frames.
int FramesIn(float duration) { return TruncateToInt(std::ceil(duration * std::round(1 / Time::FrameStep))); }

// The game's own real time advances with the frames, so it can't tell a slow one.
double MachineSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void SampleItem::Begin() {
    isActive = Size() > 0;
    if (!isActive) return;
    state.Clear();
    index = 0;
}

void SampleItem::Sample(FrameSnapshot lastFrameSnapshot) {
    // A full buffer starts over at its oldest value: with 3 slots, the fourth sample replaces the
    // first.
    if (isActive) samples[index++ % Size()] = OnSample(lastFrameSnapshot);
}

void SampleItem::End() {
    isActive = false;
    if (Size() == 0) return;
    state.Clear();
    // Leaves out slots not yet written: 2 samples in 3 slots count 2, and 5 samples count 3.
    state.Count = std::min(index, Size());
    float sum = 0;
    for (const float sample : std::span(samples).first(state.Count)) {
        state.Min = std::min(state.Min, sample);
        state.Max = std::max(state.Max, sample);
        sum += sample;
    }
    state.Average = sum / float(state.Count);
}

FrameTimeSample::FrameTimeSample(float duration) : SampleItem(FramesIn(duration)) {}

RealtimeFrameTimeSample::RealtimeFrameTimeSample(float duration) : SampleItem(FramesIn(duration)) {}

float RealtimeFrameTimeSample::OnSample(FrameSnapshot lastFrameSnapshot) const {
    return float(MachineSeconds() - lastFrameSnapshot.realtimeSinceStartup);
}

void SampleRunner::OnStart() {
    // Without a new snapshot, the first frame after a pause would include the pause.
    Host::PauseChanged().Add(this, [this](bool paused) {
        if (!paused) CaptureSnapshot();
    });
    Start(SamplingSequence());
}

Routine SampleRunner::SamplingSequence() {
    for (;;) {
        // Taken right after the last frame's samples, so a real-time value spans from one end of
        // frame to the next.
        CaptureSnapshot();
        co_await EndOfFrame();
        std::erase(samples, nullptr);
        for (const Ref<SampleItem>& item : samples) item->Sample(lastFrameSnapshot);
    }
}

void SampleRunner::CaptureSnapshot() { lastFrameSnapshot = {MachineSeconds()}; }

}  // namespace Brennik::Tolvik
