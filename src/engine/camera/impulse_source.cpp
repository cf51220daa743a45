/*
 * All sources share one list of impulses, each just a source and a start time. Shaken reads the
 * strength and length from the source on every call, so changing them also affects impulses under
 * way.
 */
#include "engine/camera/impulse_source.h"

namespace Brennik::Engine {

REGISTER(ImpulseSource)

namespace {

struct Impulse {
    Ref<const ImpulseSource> source;
    double startTime = 0;
};

std::vector<Impulse> impulses;

}  // namespace

void ImpulseSource::GenerateImpulse() const { impulses.push_back({this, Time::PreciseNow()}); }

Shot ImpulseSource::Shaken(Shot shot) {
    // Clearing out dead sources and spent impulses first keeps the dereference below valid and the
    // age under the duration.
    std::erase_if(impulses, [](const Impulse& impulse) {
        return !impulse.source || Time::PreciseNow() - impulse.startTime >= impulse.source->duration;
    });
    for (const Impulse& impulse : impulses) {
        const ImpulseSource& source = *impulse.source;
        const auto age = float(Time::PreciseNow() - impulse.startTime);
        // Squared below: halfway through, 0.5 is left and the swing has a quarter of its strength.
        const float left = 1 - age / source.duration;
        // Rates with no common beat, so that the path doesn't close.
        const Vec4 swing = glm::sin(Vec4(0.79f, 1, 0.61f, 0.53f) * (2 * Pi * source.frequency * age)) * left * left;
        shot.position += shot.rotation * (source.amplitude * Vec3(swing));
        shot.rotation = shot.rotation * AngleAxis(source.roll * swing.w, Axis::Forward);
    }
    return shot;
}

}  // namespace Brennik::Engine
