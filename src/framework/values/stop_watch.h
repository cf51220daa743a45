#pragma once

#include "engine/core/time.h"

namespace Brennik::Tolvik {

/// Measures game time.
class StopWatch {
public:
    bool IsOn() const { return isOn; }
    float Elapsed() const { return isOn ? float(Time::PreciseNow() - start) : time; }

    void Start() {
        start = Time::PreciseNow();
        isOn = true;
    }
    void Stop() {
        isOn = false;
        time = float(Time::PreciseNow() - start);
    }
    /// A running watch goes on running, and then shows the time since the game began.
    void Reset() { start = time = 0; }

private:
    float time = 0;
    double start = 0;
    bool isOn = false;
};

}  // namespace Brennik::Tolvik
