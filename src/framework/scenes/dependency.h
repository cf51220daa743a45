#pragma once

#include <functional>

#include "engine/core/routine.h"

namespace Brennik::Tolvik {

/// Takes how far a load has come, from 0 to 1. It may be absent.
using ProgressCallback = std::function<void(float)>;

/// Something that must be loaded before a game mode runs.
class IDependency {
public:
    virtual ~IDependency() = default;
    virtual Routine Load(ProgressCallback onProgress) = 0;
    virtual Routine Unload() = 0;
};

}  // namespace Brennik::Tolvik
