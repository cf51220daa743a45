#pragma once

#include <functional>
#include <string>

#include "engine/core/node.h"
#include "shapes/form.h"

namespace Brennik::Shapes {

/// Gives the parsed shape file of a name such as "figures/kit/body", or null when there is none.
using ShapeSource = std::function<const Node*(const std::string& name)>;

/// Reads the shape language of docs/content/shapes.md. A mistake throws, with its file and line.
Shape ReadShape(const Node& file, const ShapeSource& source);

}  // namespace Brennik::Shapes
