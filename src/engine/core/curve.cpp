/*
 * Turns content nodes into curves and gradients and samples them at a given time. Loading fixes
 * the slope at each key, so evaluation only has to find the two neighbours of the time and blend
 * between them. Both evaluators hold the end values outside the range and rely on their entries
 * being in ascending time order.
 */
#include "engine/core/curve.h"

#include "engine/core/node.h"

namespace Brennik::Engine {
namespace {

// Keys at the same time give 0 instead of a division by zero.
float Slope(const Curve::Key& from, const Curve::Key& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

// The harmonic mean of the neighbouring slopes keeps each piece monotonic (Fritsch and Butland, 1984).
float SmoothSlope(const std::vector<Curve::Key>& keys, size_t index) {
    if (keys.size() < 2) return 0;
    if (index == 0) return Slope(keys[0], keys[1]);
    const float before = Slope(keys[index - 1], keys[index]);
    if (index + 1 == keys.size()) return before;
    const float after = Slope(keys[index], keys[index + 1]);
    // Slopes of 1 and 3 give 2 * 1 * 3 / 4 = 1.5. A change of sign or a level side gives 0, so a
    // peak stays at its key.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve Curve::Constant(float value) { return Curve({{.value = value}}); }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Slope({startTime, startValue}, {endTime, endValue});
    // With both end slopes equal to the slope between the keys, the cubic is a straight line.
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::FromNode(const Node& node) {
    if (!node.IsList()) return Constant(node.AsFloat());
    std::vector<Key> keys;
    for (const Node& key : node.Items()) {
        keys.push_back({key.At(0).AsFloat(), key.At(1).AsFloat()});
        if (keys.size() > 1 && keys.back().time < keys[keys.size() - 2].time) key.Fail("keys must be in time order");
    }
    // A second pass, as a smooth slope needs the key after it as well. A key with three numbers
    // leaves at the slope it arrives with.
    for (size_t i = 0; i < keys.size(); ++i) {
        const Node& key = node.Items()[i];
        keys[i].inSlope = key.Size() > 2 ? key.At(2).AsFloat() : SmoothSlope(keys, i);
        keys[i].outSlope = key.Size() > 3 ? key.At(3).AsFloat() : keys[i].inSlope;
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Strictly later, so of several keys at one time the last is `from`: the value jumps there,
    // and `span` stays above 0.
    const auto next = std::ranges::find_if(keys, [time](const Key& key) { return key.time > time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key& from = *(next - 1);
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    return LerpUnclamped(from.value, next->value, t * t * (3 - 2 * t)) +
           span * t * rest * (from.outSlope * rest - next->inSlope * t);
}

Gradient Gradient::FromNode(const Node& node) {
    if (!node.IsList() || node.At(0).IsNumber()) return Gradient({{0, Color::FromNode(node)}});
    std::vector<Stop> stops;
    for (const Node& stop : node.Items()) {
        if (stop.IsList() && stop.Size() == 2) {
            stops.push_back({stop.At(0).AsFloat(), Color::FromNode(stop.At(1))});
        } else {
            // Three colours land at 0, 0.5 and 1. The `max` keeps a single colour from dividing by
            // 0.
            stops.push_back({float(stops.size()) / float(std::max(node.Size() - 1, 1)), Color::FromNode(stop)});
        }
    }
    return Gradient(std::move(stops));
}

Color Gradient::Evaluate(float time) const {
    if (stops.empty()) return Color::White;
    const auto next = std::ranges::find_if(stops, [time](const Stop& stop) { return stop.time > time; });
    if (next == stops.begin()) return stops.front().color;
    if (next == stops.end()) return stops.back().color;
    const Stop& from = *(next - 1);
    return Lerp(from.color, next->color, InverseLerp(from.time, next->time, time));
}

}  // namespace Brennik::Engine
