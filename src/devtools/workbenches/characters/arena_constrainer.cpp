/*
 * Finds, at each physics step, the point of the collider closest to the soft body's centre and
 * pushes the body towards it. The gizmo marks that point.
 */
#include "engine/physics/collider.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/softbody/soft_body.h"

namespace Brennik::Tolvik {

/// Pushes a soft body back into the collider on its object.
class ArenaConstrainer : public Component {
public:
    void SetSoftbody(Ref<SoftBody> value) { softbody = value; }

    void OnFixedUpdate() override {
        if (!softbody) return;
        const Vec3 center = softbody->Solver().GetBounds().center;
        point = GetComponent<Collider>()->ClosestPoint(center);
        // The push grows with the distance: 0.5 away gives 50 at a force of 100, and none is left
        // once the two points meet.
        softbody->Solver().AddImpulse((point - center) * force);
    }

    void OnGizmos() override {
        Gizmos::SetColor(Color::Green);
        Gizmos::Sphere(point, 0.1f);
    }

private:
    Ref<SoftBody> softbody;
    float force = 100;

    Vec3 point;

    REFLECT(ArenaConstrainer, Component, softbody, force)
};

REGISTER(ArenaConstrainer)

}  // namespace Brennik::Tolvik
