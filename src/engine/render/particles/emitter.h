#pragma once

#include "engine/core/random.h"
#include "engine/core/reflection.h"

namespace Brennik::Engine {

/// A number drawn evenly from between two. Content writes [min, max], or one number for both.
struct Spread {
    float min = 0;
    float max = 0;

    static Spread FromNode(const Node& node);
    float Pick(RandomStream& random) const { return random.Range(min, max); }
};

/// `Cone` and `Box` send particles along z, `Sphere` outwards, and `Circle` outwards in the plane of x and y.
ENUMERATION(EmitterShape, Sphere, Cone, Box, Circle)

/// Where particles are born and which way they leave.
struct Emitter {
    EmitterShape shape = EmitterShape::Sphere;
    float radius = 0;
    float angle = 25;     // degrees by which those of a cone or a box may stray from z
    Vec3 size{1};         // of a box
    bool hollow = false;  // born on the rim alone

    /// In the emitter's own space.
    Ray Pick(RandomStream& random) const;

    REFLECT_RECORD(shape, radius, angle, size, hollow)
};

}  // namespace Brennik::Engine
