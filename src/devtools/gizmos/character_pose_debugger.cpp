/*
 * While its object is selected, this draws the points that the head and foot magnets of an
 * initialized body start from, each joined to the point midway between the feet. The positions are
 * read again on each draw, and nothing is kept between draws.
 */
#include "characters/jelly/softbody_controller.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/softbody/soft_body.h"
#include "framework/values/colors.h"

namespace Brennik::Tolvik {

/// Draws where the head and the feet of a body start, in its own object's space.
class CharacterPoseDebugger final : public Component {
    void OnGizmosSelected() override {
        if (!body || !body->IsInitialized()) return;
        const auto start = [&](ParticleCategory category) {
            return body->GetMagnet(category)->InitialLocalTargetPosition();
        };
        const Vec3 leftFoot = start(ParticleCategory::LeftFoot);
        const Vec3 rightFoot = start(ParticleCategory::RightFoot);
        const Vec3 midpoint = (leftFoot + rightFoot) / 2.0f;
        const auto draw = [&](Vec3 point, Color color) {
            Gizmos::SetColor(color);
            Gizmos::Sphere(point, radius);
            Gizmos::Line(point, midpoint);
        };

        // The points are local to this object, so its matrix has to be in place before the first
        // shape. The reset at the end keeps later gizmos out of this space.
        Gizmos::SetMatrix(object->Matrix());
        draw(start(ParticleCategory::Head), FancyColor::Amethyst);
        // Takes the head's colour, which the call before has left set.
        Gizmos::Sphere(midpoint, radius);
        draw(leftFoot, FancyColor::SunFlower);
        draw(rightFoot, FancyColor::GreenSea);
        Gizmos::SetMatrix(Mat4(1));
    }

    Ref<SoftbodyController> body;
    float radius = 0.05f;

    REFLECT(CharacterPoseDebugger, Component, body, radius)
};

REGISTER(CharacterPoseDebugger)

}  // namespace Brennik::Tolvik
