#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Brennik::Engine {
class SoftBody;
}

/// Pushes on a soft body. Each acts in the next step only.
namespace Brennik::Tolvik::JellyForce {

inline constexpr float BOUNCE_FORCE = 1000;
inline constexpr float BOUNCE_RADIUS = 2;
inline constexpr float PROP_RADIUS = 2;
inline constexpr float PROP_FORCE_MULTIPLIER = 2;

/// Pushes every particle within the radius, the nearer the harder. With no direction, each away from the origin.
void Explosion(Ref<SoftBody> actor, Vec3 origin, float radius, float force, Vec3 direction);
void Bounce(Ref<SoftBody> actor, Vec3 origin, Vec3 direction);
/// The push of a prop that moves at this velocity.
void Prop(Ref<SoftBody> actor, Vec3 origin, Vec3 velocity, Vec3 direction);

/// Throws the whole body on an arc that starts at `angle` degrees; not at all when there is no such arc.
void Ballistic(Ref<SoftBody> actor, Vec3 origin, Vec3 target, float angle);
Vec3 CalcBallisticVelocityVector(Vec3 source, Vec3 target, float angle);

}  // namespace Brennik::Tolvik::JellyForce
