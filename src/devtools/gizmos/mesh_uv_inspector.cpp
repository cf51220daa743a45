/*
 * Appends a coordinate unless the list, searched from its start, already holds an equal one.
 */
#include "devtools/gizmos/mesh_uv_inspector.h"

namespace Brennik::Tolvik {

REGISTER(MeshUvInspector)

void MeshUvInspector::TryAdd(std::vector<Vec2>& list, Vec2 coordinate) {
    if (std::ranges::find(list, coordinate) == list.end()) list.push_back(coordinate);
}

}  // namespace Brennik::Tolvik
