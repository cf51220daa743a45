/*
 * Builds line drawers with one signature, so that the same dash loop serves debug lines and
 * gizmos.
 */
#include "stage/debug_lines.h"

#include "engine/render/debug/debug_draw.h"

namespace Brennik::Tolvik {

DrawLine DebugLines(Color color) {
    return [color](Vec3 from, Vec3 to) { DebugDraw::Line(from, to, color); };
}

DrawLine GizmoLines(Color color) {
    // Set once, when the drawer is made: the lines themselves carry no color.
    Gizmos::SetColor(color);
    return Gizmos::Line;
}

void DrawDottedLine(Vec3 start, Vec3 end, float spacing, const DrawLine& draw) {
    // Without a positive step the loop below would never reach the end.
    if (spacing <= 0) return;
    const Ray line{start, Normalized(end - start)};
    // With length 4.5 and spacing 1, dashes start at 0, 2 and 4, and the last one ends at 5.
    for (float at = 0; at < glm::distance(start, end); at += 2 * spacing) draw(line.At(at + spacing), line.At(at));
}

void DebugDrawDottedLine(Vec3 start, Vec3 end, float spacing, Color color) {
    DrawDottedLine(start, end, spacing, DebugLines(color));
}

void DebugDrawCross(Vec3 position, Color color) {
    for (const Vec3& corner : {Vec3(0.25f, 0.25f, 0), Vec3(0.25f, -0.25f, 0)}) {
        DebugDraw::Line(position - corner, position + corner, color);
    }
}

}  // namespace Brennik::Tolvik
