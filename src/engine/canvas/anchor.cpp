/*
 * Reads anchors, margins and sizes from content nodes, telling the short forms from the long ones
 * by whether the node is a list and how long it is. An unknown anchor name or a size list of the
 * wrong length fails on the node.
 */
#include "engine/canvas/anchor.h"

#include <utility>

#include "engine/core/node.h"

namespace Brennik::Engine {
namespace {

constexpr std::pair<const char*, Anchor> StretchingAnchors[] = {
    {"Fill", {{0, 0}, {1, 1}}},       {"TopEdge", {{0, 1}, {1, 1}}},   {"BottomEdge", {{0, 0}, {1, 0}}},
    {"LeftEdge", {{0, 0}, {0, 1}}},   {"RightEdge", {{1, 0}, {1, 1}}}, {"Wide", {{0, 0.5f}, {1, 0.5f}}},
    {"Tall", {{0.5f, 0}, {0.5f, 1}}},
};

float LengthOf(const Node& node) { return node.IsText() && node.AsText() == "auto" ? Extent::Auto : node.AsFloat(); }

}  // namespace

Anchor Anchor::FromNode(const Node& node) {
    if (node.IsList()) {
        // Two numbers are a point, which makes both corners equal, so the box doesn't stretch.
        if (node.Size() == 2) return At(node.AsVec2());
        const Vec4 corners = node.AsVec4();
        return {{corners.x, corners.y}, {corners.z, corners.w}};
    }
    if (const auto align = ParseName<Align>(node.AsText())) return At(*align);
    // Gathers the names that didn't match, so that the failure can list every name allowed.
    std::vector<std::string> names = TableOf<Align>().names;
    for (const auto& [name, anchor] : StretchingAnchors) {
        if (node.AsText() == name) return anchor;
        names.emplace_back(name);
    }
    node.FailUnknown("anchor", node.AsText(), names);
}

Margins Margins::FromNode(const Node& node) {
    // [10, 20] becomes 10, 20, 10, 20, which is left, top, right and bottom.
    const Vec4 sides = node.Size() == 2 ? Vec4(node.AsVec2(), node.AsVec2()) : node.AsVec4();
    return {sides.x, sides.y, sides.z, sides.w};
}

Extent Extent::FromNode(const Node& node) {
    // A single value counts for both axes: 100 gives 100 by 100.
    if (!node.IsList()) return {Vec2(LengthOf(node))};
    if (node.Size() != 2) node.Fail("a size is [width, height]");
    return {{LengthOf(node.At(0)), LengthOf(node.At(1))}};
}

}  // namespace Brennik::Engine
