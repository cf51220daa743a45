/*
 * Pushes soft bodies either by a force on the particles around a point or by one velocity for the
 * solver as a whole. Bounce and Prop are Explosion with fixed radii, and Prop's force grows with
 * the square of the speed.
 */
#include "characters/jelly/jelly_force.h"

#include "characters/jelly/jelly_particle_finder.h"
#include "engine/physics/physics.h"
#include "engine/softbody/soft_body.h"

namespace Brennik::Tolvik::JellyForce {

void Explosion(Ref<SoftBody> actor, Vec3 origin, float radius, float force, Vec3 direction) {
    // Keeps the division by the radius below from dividing by zero.
    if (radius <= 0) return;
    for (const auto& [index, distance] : JellyParticleFinder::Inside(actor, origin, radius, false)) {
        const Vec3 push = direction == Vec3() ? actor->ParticlePosition(index) - origin : direction;
        // The last factor falls off linearly: with a radius of 2 it is 0.75 at distance 0.5 and 0
        // at distance 2.
        actor->Solver().AddExternalForce(index, push * force * (1 - distance / radius));
    }
}

void Bounce(Ref<SoftBody> actor, Vec3 origin, Vec3 direction) {
    Explosion(actor, origin, BOUNCE_RADIUS, BOUNCE_FORCE, direction);
}

void Prop(Ref<SoftBody> actor, Vec3 origin, Vec3 velocity, Vec3 direction) {
    Explosion(actor, origin, PROP_RADIUS, PROP_FORCE_MULTIPLIER * SquaredLength(velocity), direction);
}

void Ballistic(Ref<SoftBody> actor, Vec3 origin, Vec3 target, float angle) {
    actor->Solver().AddVelocity(CalcBallisticVelocityVector(origin, target, angle));
}

Vec3 CalcBallisticVelocityVector(Vec3 source, Vec3 target, float angle) {
    const Vec3 way = target - source;
    const float radians = angle * DegreesToRadians;
    const float across = glm::length(Vec2(way.x, way.z));
    const float range = across + way.y / std::tan(radians);
    // For a level target 10 away, at 45 degrees and a gravity of 9.81, this is the root of 98.1,
    // about 9.9.
    const float speed = std::sqrt(range * glm::length(Physics::Gravity) / std::sin(2 * radians));
    return speed * Normalized(Vec3(way.x, across * std::tan(radians), way.z));
}

}  // namespace Brennik::Tolvik::JellyForce
