/*
 * Reads ranges from content and draws a random start and direction for a particle, in the
 * emitter's own space.
 */
#include "engine/render/particles/emitter.h"

namespace Brennik::Engine {

Spread Spread::FromNode(const Node& node) {
    const Vec2 ends = node.AsVec2();
    if (ends.x > ends.y) node.Fail("the smaller number comes first");
    return {ends.x, ends.y};
}

Ray Emitter::Pick(RandomStream& random) const {
    // Area grows with the square of the radius, so the root spreads births evenly over a disc: a
    // draw of 0.25 gives half the radius.
    const float reach = radius * (hollow ? 1 : std::sqrt(random.Value()));
    const float turn = random.Range(0.0f, 2 * Pi);
    const Vec3 outwards{std::cos(turn), std::sin(turn), 0};
    // Drawing the cosine evenly, and not the angle, keeps directions from crowding around the
    // axis.
    const float tilt = std::acos(Lerp(1.0f, std::cos(angle * DegreesToRadians), random.Value()));
    const Vec3 ahead = outwards * std::sin(tilt) + Axis::Forward * std::cos(tilt);
    switch (shape) {
        case EmitterShape::Cone: return {outwards * reach, ahead};
        case EmitterShape::Box: return {(Vec3{random.Value(), random.Value(), random.Value()} - 0.5f) * size, ahead};
        case EmitterShape::Circle: return {outwards * reach, outwards};
        case EmitterShape::Sphere: break;
    }
    const Vec3 direction = random.OnUnitSphere();
    return {direction * reach, direction};
}

}  // namespace Brennik::Engine
