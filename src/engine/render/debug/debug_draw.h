#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"

namespace Brennik::Engine {

class Object;
struct DrawList;

/// Lines for a developer's eyes, callable from anywhere. They show only while gizmos are on.
namespace DebugDraw {

/// It stays for that many seconds of game time, and at least for this frame.
void Line(Vec3 from, Vec3 to, Color color = Color::White, float seconds = 0, bool depthTest = true);
void Ray(Vec3 from, Vec3 offset, Color color = Color::White, float seconds = 0, bool depthTest = true);

}  // namespace DebugDraw

/// Helper shapes, for the `OnGizmos` hooks. They are drawn over the scene by the main camera.
namespace Gizmos {

bool AreEnabled();
void SetEnabled(bool enabled);
/// Whose `OnGizmosSelected` hooks run.
Ref<Object> Selected();
void Select(Ref<Object> object);

// Both hold until they are set again.
void SetColor(Color color);
void SetMatrix(const Mat4& toWorld);

void Line(Vec3 from, Vec3 to);
void Ray(Vec3 from, Vec3 offset);
void Sphere(Vec3 center, float radius);
void WireSphere(Vec3 center, float radius);
void Cube(Vec3 center, Vec3 size);
void WireCube(Vec3 center, Vec3 size);

/// Runs the hooks and adds their shapes and the debug lines.
void Submit(DrawList& list);

}  // namespace Gizmos

}  // namespace Brennik::Engine
