#include "weapons/aim/aim_guide.h"

namespace Brennik::Tolvik {

REGISTER(AimGuide)

void AimGuide::OnValidate() {
    if (positionCount < 2 || !GetComponent<Line>()) throw ContentError("an aim guide needs a Line and two points");
}

void AimGuide::OnLateUpdate() {
    time = std::max(time - Time::Delta(), 0.0f);
    const Vec3 step = weapon->Forward() * lineLenght / float(positionCount - 1);
    // From a weapon that hangs down, the line would come out again under the floor.
    const float raised = InverseLerp(-0.95f, -0.8f, weapon->Forward().y);
    for (const Ref<Line>& line : lines) {
        line->SetAlpha(raised * (time > 0 ? InverseLerp(fadeInDuration, 0, time) : 1));
        // Local points keep up with whatever moves the hand later in the frame.
        line->worldSpace = false;
        line->points.clear();
        for (int i = 0; i < positionCount; ++i) {
            line->points.push_back(object->ToLocal(barrelEnd->Position() + step * float(i)));
        }
    }
}

}  // namespace Brennik::Tolvik
