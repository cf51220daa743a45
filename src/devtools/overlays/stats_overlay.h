#pragma once

#include <chrono>

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// The frame rate by the machine's own clock, the slowest recent frame and the number of objects.
class StatsOverlay final : public Component {
public:
    void OnEnable() override;
    void OnUpdate() override;
    void OnGui() override;

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point lastFrame;
    std::vector<float> frameTimes;  // seconds, since the text was made
    std::string text = "Measuring";
};

}  // namespace Brennik::Tolvik
