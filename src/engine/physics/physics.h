#pragma once

#include <span>

#include "engine/physics/collider.h"

/// Questions about all enabled colliders, as their transforms stand now.
namespace Brennik::Engine::Physics {

inline constexpr Vec3 Gravity{0, -9.81f, 0};

enum class Triggers { Hit, Ignore };

/// The layers that this one meets, by `collisions` in `content/layers.yaml`.
LayerMask LayersHitBy(Layer layer);

/// The nearest hit. Rays skip the colliders that they start in.
std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers = LayerMask::All(),
                              Triggers triggers = Triggers::Hit);
/// Fills the buffer with the nearest hits, nearest first, and gives the filled part.
std::span<RayHit> RaycastAll(const Ray& ray, float maxDistance, std::span<RayHit> buffer,
                             LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Hit);
std::vector<Ref<Collider>> CollidersNear(Vec3 point, float radius, LayerMask layers = LayerMask::All(),
                                         Triggers triggers = Triggers::Hit);
/// Replaces `found` by whatever may have passed through the box in the last step. Reuse the list and nothing is
/// allocated.
void CollidersIn(const Bounds& bounds, LayerMask layers, std::vector<ColliderGeometry>& found);

}  // namespace Brennik::Engine::Physics
