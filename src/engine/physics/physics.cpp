/*
 * Answers spatial questions by scanning the enabled colliders one after another. ForEachIn sorts
 * out what fails by layer, trigger setting or box, and the visitor of each query then does its own
 * finer test. Ray hits are kept sorted in the caller's buffer, so nothing is allocated for them
 * here.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace Brennik::Engine::Physics {
namespace {

// The box tested spans the poses before and after the last step, so a visitor may get a collider
// that is no longer there. CollidersIn wants exactly that; the others test further.
void ForEachIn(const Bounds& bounds, LayerMask layers, Triggers triggers, auto visit) {
    for (const PhysicsWorld::Entry& entry : PhysicsWorld::Instance().Colliders()) {
        if (!layers.Contains(entry.object->GetLayer())) continue;
        const ColliderGeometry& geometry = entry.collider->GetGeometry();
        if (geometry.isTrigger && triggers == Triggers::Ignore) continue;
        if (geometry.sweptBounds.Intersects(bounds)) visit(geometry);
    }
}

}  // namespace

LayerMask LayersHitBy(Layer layer) { return PhysicsWorld::Instance().LayersHitBy(layer); }

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers) {
    RayHit nearest;
    if (RaycastAll(ray, maxDistance, {&nearest, 1}, layers, triggers).empty()) return std::nullopt;
    return nearest;
}

std::span<RayHit> RaycastAll(const Ray& ray, float maxDistance, std::span<RayHit> buffer, LayerMask layers,
                             Triggers triggers) {
    constexpr float worldSize = 1e4f;  // keeps the box of an endless ray finite
    Bounds reach{ray.origin, {}};
    reach.Encapsulate(ray.origin + Normalized(ray.direction) * std::min(maxDistance, worldSize));

    size_t count = 0;
    ForEachIn(reach, layers, triggers, [&](const ColliderGeometry& geometry) {
        const std::optional<RayHit> hit = geometry.collider->Raycast(ray, maxDistance);
        if (!hit) return;
        // An insertion sort that drops the farthest. A full buffer of 2, 5, 9 that gets a hit at 4
        // becomes 2, 4, 5. If the place is the buffer's end, it is full of nearer hits, or has no
        // room at all.
        const auto place = std::ranges::upper_bound(buffer.first(count), hit->distance, {}, &RayHit::distance);
        if (place == buffer.end()) return;
        count = std::min(count + 1, buffer.size());
        std::shift_right(place, buffer.first(count).end(), 1);
        *place = *hit;
    });
    return buffer.first(count);
}

std::vector<Ref<Collider>> CollidersNear(Vec3 point, float radius, LayerMask layers, Triggers triggers) {
    std::vector<Ref<Collider>> found;
    ForEachIn({point, Vec3(radius)}, layers, triggers, [&](const ColliderGeometry& geometry) {
        // Inside a solid the distance is negative, so a collider around the point is found even
        // with a radius of 0.
        if (geometry.solid.SeparationOf(geometry.current.ToLocal(point)).distance <= radius) {
            found.emplace_back(geometry.collider);
        }
    });
    return found;
}

void CollidersIn(const Bounds& bounds, LayerMask layers, std::vector<ColliderGeometry>& found) {
    found.clear();
    ForEachIn(bounds, layers, Triggers::Hit, [&](const ColliderGeometry& geometry) { found.push_back(geometry); });
}

}  // namespace Brennik::Engine::Physics
