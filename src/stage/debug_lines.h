#pragma once

#include <functional>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace Brennik::Tolvik {

/// Draws one straight line, as a debug line or a gizmo.
using DrawLine = std::function<void(Vec3, Vec3)>;

DrawLine DebugLines(Color color);
DrawLine GizmoLines(Color color);

/// Dashes and gaps are both `spacing` long, and the last dash may pass the end.
void DrawDottedLine(Vec3 start, Vec3 end, float spacing, const DrawLine& draw);
void DebugDrawDottedLine(Vec3 start, Vec3 end, float spacing, Color color);
void DebugDrawCross(Vec3 position, Color color);

}  // namespace Brennik::Tolvik
