#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/node.h"

namespace Brennik::Engine {

/// One of up to 32 sorts of object, named by `layers` in `content/layers.yaml`. Cameras and physics filter by it.
struct Layer {
    int index = 0;

    /// Throws a `ContentError` for an unknown name.
    static Layer Named(std::string_view name);
    static Layer FromNode(const Node& node);
    std::string Name() const;
    bool operator==(const Layer&) const = default;
};

/// A set of layers. Content writes a name, a list of names, `all` or `{except: [names]}`.
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static LayerMask Of(std::initializer_list<std::string_view> names);
    static LayerMask FromNode(const Node& node);
    bool Contains(Layer layer) const { return (bits >> layer.index & 1) != 0; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace Brennik::Engine
