#pragma once

#include <optional>
#include <span>

#include "engine/core/color.h"

namespace Brennik::Tolvik {

/// The two elevations, in degrees, at which a falling shot reaches a point.
struct LaunchAngles {
    float min = 0;  // the flat shot
    float max = 0;  // the lob
};

/// The arithmetic of shots that fall.
namespace TrajectoryUtils {

/// None when the target is out of reach.
std::optional<LaunchAngles> ComputeLaunchAngles(Vec3 source, Vec3 target, float speed);
/// Fills at least two points, evenly spaced over the ground, from the source to above or below the target.
void ComputePositions(Vec3 source, Vec3 target, float speed, float angle, std::span<Vec3> positions);

}  // namespace TrajectoryUtils

/// Draws arcs as developer lines. Without an angle it draws the line of sight and both ways to reach the end.
namespace TrajectoryDrawingUtils {

void GizmosDrawTrajectory(Vec3 start, Vec3 end, float speed, Color color);
void GizmosDrawTrajectory(Vec3 start, Vec3 end, float speed, float angle, Color color);
void DebugDrawTrajectory(Vec3 start, Vec3 end, float speed, Color color);
void DebugDrawTrajectory(Vec3 start, Vec3 end, float speed, float angle, Color color);

}  // namespace TrajectoryDrawingUtils
}  // namespace Brennik::Tolvik
