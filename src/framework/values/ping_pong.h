#pragma once

#include "engine/core/color.h"
#include "engine/core/time.h"

namespace Brennik::Tolvik {

/// A value that swings between two ends with the game's clock.
template <class T>
class PingPong {
public:
    PingPong() = default;
    PingPong(T startValue, T endValue) : startValue(startValue), endValue(endValue) {}

    void SetStartValue(T value) { startValue = value; }
    void SetEndValue(T value) { endValue = value; }

    /// One way takes `speed` seconds; below 1 it turns back early, above 1 it rests at the end.
    T Next(float speed) const { return Lerp(startValue, endValue, Engine::PingPong(Time::Now(), speed)); }

private:
    T startValue = T{} * 0.0f;  // a colour's default is white
    T endValue = startValue;
};

using PingPongColor = PingPong<Color>;
using PingPongVector3 = PingPong<Vec3>;

}  // namespace Brennik::Tolvik
