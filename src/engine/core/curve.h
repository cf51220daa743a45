#pragma once

#include <vector>

#include "engine/core/color.h"

namespace Brennik::Engine {

/// A value over time: cubic pieces between keys, level beyond the first and the last. Content writes a constant, a
/// list of [time, value] (a smooth curve that never overshoots a key) or of [time, value, inSlope, outSlope].
class Curve {
public:
    struct Key {
        float time = 0, value = 0, inSlope = 0, outSlope = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys) : keys(std::move(keys)) {}

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    static Curve FromNode(const Node& node);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    float Duration() const { return keys.empty() ? 0 : keys.back().time; }
    const std::vector<Key>& Keys() const { return keys; }

private:
    std::vector<Key> keys;
};

/// A colour over time. Content writes one colour, a list of evenly spaced colours or a list of [time, colour].
class Gradient {
public:
    struct Stop {
        float time = 0;
        Color color;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Stop> stops) : stops(std::move(stops)) {}

    static Gradient FromNode(const Node& node);

    /// White for a gradient without stops.
    Color Evaluate(float time) const;
    const std::vector<Stop>& Stops() const { return stops; }

private:
    std::vector<Stop> stops;
};

}  // namespace Brennik::Engine
