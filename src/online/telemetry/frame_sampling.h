#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "framework/services/locator.h"

namespace Brennik::Tolvik {

/// The summary of one run of samples.
struct SampleState {
    void Clear() { *this = {0, std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::lowest()}; }

    int Count = 0;
    float Min = 0;
    float Average = 0;
    float Max = 0;
};

struct FrameSnapshot {
    double realtimeSinceStartup = 0;  // by the machine's own clock, at the end of the previous frame
};

/// Keeps one value for each of the latest frames.
class SampleItem : public Tracked {
public:
    explicit SampleItem(int size) : samples(std::max(size, 0)) {}

    const SampleState& State() const { return state; }
    bool IsActive() const { return isActive; }
    int Size() const { return int(samples.size()); }
    /// The samples taken in this run; it counts on past `Size`.
    int Index() const { return index; }

    void Begin();
    void Sample(FrameSnapshot lastFrameSnapshot);
    void End();

protected:
    virtual float OnSample(FrameSnapshot lastFrameSnapshot) const = 0;

private:
    SampleState state;
    bool isActive = false;
    int index = 0;
    std::vector<float> samples;
};

/// The game time of each frame, for `duration` seconds.
class FrameTimeSample final : public SampleItem {
public:
    explicit FrameTimeSample(float duration);

private:
    float OnSample(FrameSnapshot) const override { return Time::Delta(); }
};

/// How long each frame really took.
class RealtimeFrameTimeSample final : public SampleItem {
public:
    explicit RealtimeFrameTimeSample(float duration);

private:
    float OnSample(FrameSnapshot lastFrameSnapshot) const override;
};

/// Never active.
class NullSampleItem final : public SampleItem {
public:
    NullSampleItem() : SampleItem(0) {}

private:
    float OnSample(FrameSnapshot) const override { return 0; }
};

/// Fills the items that are added to it, once a frame. It forgets one that dies.
class ISampleRunnerService {
public:
    virtual ~ISampleRunnerService() = default;
    virtual void Add(SampleItem&) {}
    virtual void Remove(SampleItem&) {}
};

class SampleRunnerServiceStub final : public ISampleRunnerService {};

class SampleRunner final : public Component, public ISampleRunnerService {
public:
    void OnStart() override;
    void Add(SampleItem& item) override { samples.emplace_back(&item); }
    void Remove(SampleItem& item) override { std::erase(samples, &item); }

private:
    Routine SamplingSequence();
    void CaptureSnapshot();

    FrameSnapshot lastFrameSnapshot;
    std::vector<Ref<SampleItem>> samples;
};

/// Samples through a runner of its own, in the active scene.
class SampleRunnerService final : public ISampleRunnerService {
public:
    void Add(SampleItem& item) override { runner->Add(item); }
    void Remove(SampleItem& item) override { runner->Remove(item); }

private:
    Ref<SampleRunner> runner = Object::Create("SampleRunner")->AddComponent<SampleRunner>();
};

/// The game itself keeps the stub, and so samples nothing.
using SampleRunnerLocator = Locator<ISampleRunnerService, SampleRunnerServiceStub>;

}  // namespace Brennik::Tolvik
