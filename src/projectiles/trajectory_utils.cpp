/*
 * Solves the two launch elevations for a shot that falls under gravity, and samples such a shot as
 * points. The drawing functions build on both: without an angle they first ask for the elevations
 * and then sample one arc for each, while with an angle they go straight to the sampling. The
 * gizmo and debug variants share the same helpers and differ just in the line callback that they
 * pass.
 */
#include "projectiles/trajectory_utils.h"

#include "engine/physics/physics.h"
#include "framework/values/flat.h"
#include "stage/debug_lines.h"

namespace Brennik::Tolvik {
namespace {

constexpr float dashLength = 0.1f;
constexpr int arcPoints = 32;

void DrawArc(Vec3 start, Vec3 end, float speed, float angle, const DrawLine& draw) {
    std::array<Vec3, arcPoints> positions;
    TrajectoryUtils::ComputePositions(start, end, speed, angle, positions);
    // Starts at 1 because each segment joins a point to the one before it, so 32 points give 31
    // segments.
    for (int i = 1; i < arcPoints; ++i) draw(positions[i - 1], positions[i]);
}

void DrawBothArcs(Vec3 start, Vec3 end, float speed, const DrawLine& draw) {
    DrawDottedLine(start, end, dashLength, draw);
    const std::optional<LaunchAngles> angles = TrajectoryUtils::ComputeLaunchAngles(start, end, speed);
    // Out of reach there is no arc to show, so the dotted line of sight stays alone.
    if (!angles) return;

    const Vec3 level = Normalized(Flat(end - start));
    for (const float angle : {angles->min, angles->max}) {
        // The cross product is the horizontal axis at right angles to the shot, about which a
        // positive angle tilts the level direction upwards.
        DrawDottedLine(start, start + AngleAxis(angle, glm::cross(level, Axis::Up)) * level, dashLength, draw);
        DrawArc(start, end, speed, angle, draw);
    }
}

}  // namespace

// Solves tan(angle) = (v² ± √discriminant) / (g · range). With speed 10, gravity 10, range 8 and
// no rise, the discriminant is 10000 - 6400 = 3600 and its root 60, which gives atan(40 / 80) ≈
// 26.6° and atan(160 / 80) ≈ 63.4°. For a target far enough below the source the lower angle is
// negative.
std::optional<LaunchAngles> TrajectoryUtils::ComputeLaunchAngles(Vec3 source, Vec3 target, float speed) {
    const float gravity = -Physics::Gravity.y;
    const float range = glm::length(Flat(target - source));
    const float rise = target.y - source.y;
    const float square = speed * speed;
    const float discriminant = square * square - gravity * (gravity * range * range + 2 * rise * square);
    if (discriminant < 0) return std::nullopt;

    // atan2 takes the range as its own argument, so a target straight above gives 90° rather than
    // a division by zero.
    const auto angle = [&](float root) { return std::atan2(square + root, range * gravity) * RadiansToDegrees; };
    return LaunchAngles{angle(-std::sqrt(discriminant)), angle(std::sqrt(discriminant))};
}

// The target sets just the heading and the ground distance; the height of each point follows from
// speed and angle. The last point therefore meets the target only if the angle solves for it.
void TrajectoryUtils::ComputePositions(Vec3 source, Vec3 target, float speed, float angle, std::span<Vec3> positions) {
    const float radians = angle * DegreesToRadians;
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3 way = Flat(target - source) * (float(i) / float(positions.size() - 1));
        // Horizontal speed is constant, so the ground covered gives the time of flight.
        const float time = glm::length(way) / (std::cos(radians) * speed);
        positions[i] = source + way + (Axis::Up * std::sin(radians) * speed + Physics::Gravity * time / 2.0f) * time;
    }
}

void TrajectoryDrawingUtils::GizmosDrawTrajectory(Vec3 start, Vec3 end, float speed, Color color) {
    DrawBothArcs(start, end, speed, GizmoLines(color));
}

void TrajectoryDrawingUtils::GizmosDrawTrajectory(Vec3 start, Vec3 end, float speed, float angle, Color color) {
    DrawArc(start, end, speed, angle, GizmoLines(color));
}

void TrajectoryDrawingUtils::DebugDrawTrajectory(Vec3 start, Vec3 end, float speed, Color color) {
    DrawBothArcs(start, end, speed, DebugLines(color));
}

void TrajectoryDrawingUtils::DebugDrawTrajectory(Vec3 start, Vec3 end, float speed, float angle, Color color) {
    DrawArc(start, end, speed, angle, DebugLines(color));
}

}  // namespace Brennik::Tolvik
