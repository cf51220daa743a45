/*
 * Follows one rigid body in two rhythms, by physics step and by frame, and draws each velocity in
 * its own colour. The frame's velocity is also kept, because `OnOverlapBegin` lays its ray along
 * it to see which colliders on the trigger's layer the path meets.
 */
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/debug/debug_draw.h"

namespace Brennik::Tolvik {

/// Draws a rigid body's velocity by step and by frame, and logs what a ray along its path finds of each trigger.
class ProjectileDebug final : public Component, public IPhysicsListener {
public:
    void OnCreate() override {
        rigidbody = GetComponent<RigidBody>();
        // Both start at the body, or the first velocities would include a jump from elsewhere.
        position = lateUpdatePosition = rigidbody->Position();
    }

    void OnFixedUpdate() override { Track(position, Color::Cyan); }
    void OnLateUpdate() override {
        // A frame without duration cannot be divided by, so the last velocity stands.
        if (Time::Delta() > 0) lateUpdateVelocity = Track(lateUpdatePosition, Color::Magenta);
    }

    void OnOverlapBegin(Ref<Collider> other) override {
        const Layer layer = other->Owner()->GetLayer();
        Log::Info("OnTriggerEnter: {}", other->Name());
        Log::Info("{}", layer.index);

        const Vec3 step = lateUpdateVelocity * Time::FixedDelta();
        // The ray starts one physics step behind the body and reaches one step ahead: at a speed
        // of 50 and a step of 0.02, it begins 1 behind and is 2 long.
        const Ray ray{rigidbody->Position() - step, Normalized(step)};
        const float length = 2 * glm::length(step);
        Mark(ray.origin, ray.direction * length, Color::Blue);

        std::array<RayHit, 10> buffer;
        std::vector<std::string> found;
        // The mask has one bit, that of the other collider's layer: layer 3 gives 8.
        for (const RayHit& hit : Physics::RaycastAll(ray, length, buffer, {1u << layer.index})) {
            found.push_back(fmt::format("{}, {}", hit.collider->Name(), hit.distance));
            Mark(ray.origin, hit.point - ray.origin, Color::Red);
            Mark(hit.point, hit.normal, Color::Green);
        }
        Log::Info("Velocity: {}, found {} colliders: {}", glm::length(lateUpdateVelocity), found.size(),
                  Join(found, ","));
    }

    void OnOverlapEnd(Ref<Collider> other) override { Log::Info("OnTriggerExit: {}", other->Name()); }

private:
    static void Mark(Vec3 from, Vec3 offset, Color color) { DebugDraw::Ray(from, offset, color, 5, false); }

    /// Moves `last` up to the body, and gives the velocity that this took.
    Vec3 Track(Vec3& last, Color color) const {
        const Vec3 velocity = (rigidbody->Position() - last) / Time::Delta();
        last = rigidbody->Position();
        DebugDraw::Ray(last, velocity, color, 0.1f, false);
        return velocity;
    }

    Ref<RigidBody> rigidbody;
    // Each rhythm has its own last position, so that neither cuts short the distance the other
    // measures.
    Vec3 position;
    Vec3 lateUpdatePosition;
    Vec3 lateUpdateVelocity;
};

REGISTER(ProjectileDebug)

}  // namespace Brennik::Tolvik
