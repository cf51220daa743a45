#pragma once

#include "engine/core/reflection.h"

namespace Brennik::Tolvik {

/// One row of a table of counts.
struct IntPair {
    int key = 0;
    int value = 0;

    bool operator==(const IntPair&) const = default;

    REFLECT_RECORD(key, value)
};

/// Two ends, both included. Content writes `[min, max]`.
template <class T>
struct RangeValue {
    T min{};
    T max{};

    bool IsValueInRange(T value) const { return min <= value && value <= max; }
    bool operator==(const RangeValue&) const = default;

    REFLECT_RECORD(min, max)
};

using IntRangeValue = RangeValue<int>;
using FloatRangeValue = RangeValue<float>;

}  // namespace Brennik::Tolvik
