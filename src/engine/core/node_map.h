#pragma once

#include <initializer_list>
#include <utility>

#include "engine/core/node.h"

namespace Brennik::Engine {

/// A map written in code: `MapOf({{"rank", 3}, {"name", name}})`.
inline Node MapOf(std::initializer_list<std::pair<std::string_view, Node>> entries) {
    Node map = Node::Map();
    for (const auto& [key, value] : entries) map.Set(key, value);
    return map;
}

}  // namespace Brennik::Engine
