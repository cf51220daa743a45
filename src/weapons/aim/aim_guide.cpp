#include "weapons/aim/aim_guide.h"

namespace Brennik::Tolvik {

REGISTER(AimGuide)

void AimGuide::OnValidate() {
    if (positionCount < 2 || !GetComponent<Line>()) throw ContentError("an aim guide needs a Line and two points");
}

void AimGuide::OnLateUpdate() {
    time = std::max(time - Time::Delta(), 0.0f);
    line->SetAlpha(time > 0 ? InverseLerp(fadeInDuration, 0, time) : 1);

    // The points are local, so that the line keeps up with whatever moves the hand later in the frame.
    const Vec3 step = weapon->Forward() * lineLenght / float(positionCount - 1);
    line->worldSpace = false;
    line->points.resize(positionCount);
    for (int i = 0; i < positionCount; ++i) line->points[i] = object->ToLocal(barrelEnd->Position() + step * float(i));
}

}  // namespace Brennik::Tolvik
