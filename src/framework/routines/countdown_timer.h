#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Counts game seconds down, and calls back at the start of each and at the end.
class CountdownTimer final : public Component {
public:
    /// Either callback may be absent. The first tick comes at once.
    void StartCountdown(float duration, std::function<void(float remaining)> onTick, std::function<void()> onComplete);
    void Abort();
};

}  // namespace Brennik::Tolvik
