#pragma once

#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "shapes/primitives.h"

namespace Brennik::Shapes {

/// Whether a part says `key: true`.
bool IsSet(const Node& part, std::string_view key);

/// The primitive that a part describes under `kind`, such as "ball".
PrimitivePointer ReadPrimitive(const Node& part, std::string_view kind, float round);

/// Where each copy of a part stands within its parent: from `scale`, `turn`, `at`, `repeat`, `ring` and `mirror`.
std::vector<glm::mat4> ReadPlacements(const Node& part);

}  // namespace Brennik::Shapes
