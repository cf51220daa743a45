#pragma once

#include "engine/core/ref.h"

namespace Brennik::Engine {
class Object;
}

namespace Brennik {

/// Sorts objects by their number of ancestors.
struct DepthComparer {
    bool operator()(Ref<Object> x, Ref<Object> y) const;
};

/// Sorts the objects of a scene as a depth-first walk meets them.
struct SceneGraphOrderComparer {
    bool operator()(Ref<Object> x, Ref<Object> y) const;
};

}  // namespace Brennik
