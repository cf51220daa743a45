#pragma once

#include "engine/core/namespace.h"

namespace Brennik::Tolvik {

/// What the campaign needs of the component on the root of a mission level's template.
class IMissionLevel {
public:
    virtual ~IMissionLevel() = default;
    /// The stars that it is worth.
    virtual int Stars() const = 0;
};

}  // namespace Brennik::Tolvik
