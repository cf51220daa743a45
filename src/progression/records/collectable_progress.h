#pragma once

#include "framework/values/saturating.h"

namespace Brennik::Tolvik {

/// A record of counters, one for each value of T. They have no lower bound: ask `HaveEnough` first.
template <class T>
class CollectableProgress {
public:
    virtual ~CollectableProgress() = default;

    virtual int GetValue(T type) const = 0;
    virtual void Set(T type, int amount) = 0;

    void Collect(T type, int amount) { Set(type, SaturatingAdd(GetValue(type), amount)); }
    bool HaveEnough(T type, int amount) const { return GetValue(type) >= amount; }
};

}  // namespace Brennik::Tolvik
