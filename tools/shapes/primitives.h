#pragma once

#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace Brennik::Shapes {

/// An axis-aligned box that starts empty and grows.
struct Extent {
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};

    void Add(const Extent& other) {
        low = glm::min(low, other.low);
        high = glm::max(high, other.high);
    }
    Extent Grown(float margin) const { return {low - margin, high + margin}; }
    glm::vec3 Size() const { return high - low; }
    float Longest() const { return glm::max(Size().x, glm::max(Size().y, Size().z)); }
    bool Overlaps(const Extent& other) const {
        return glm::all(glm::lessThanEqual(low, other.high)) && glm::all(glm::lessThanEqual(other.low, high));
    }
    /// 0 inside.
    float DistanceTo(glm::vec3 p) const { return glm::length(glm::max(glm::max(low - p, p - high), 0.0f)); }
};

/// A simple form in its own space, known by its signed distance, which is negative inside.
class Primitive {
public:
    virtual ~Primitive() = default;
    virtual float Distance(glm::vec3 p) const = 0;

    Extent extent;
    float thickness = 0;  // half the width where it is thinnest: a coarser grid would miss it
    float rounding = 0;   // the radius of its tightest curve
};

using PrimitivePointer = std::shared_ptr<const Primitive>;

PrimitivePointer MakeBall(glm::vec3 radii);
/// Here and below, a `round` of 0 picks a radius that suits the size.
PrimitivePointer MakeBox(glm::vec3 size, float round);
/// A ring around the y axis.
PrimitivePointer MakeTorus(float radius, float thickness);
/// The hull of each pair of neighbouring balls (x, y, z, radius).
PrimitivePointer MakeTube(std::vector<glm::vec4> balls);
/// A profile of (radius, y) points, spun around the y axis and closed at both ends.
PrimitivePointer MakeLathe(const std::vector<glm::vec2>& profile, float round);
/// A polygon in the xy plane, `depth` thick.
PrimitivePointer MakeSlab(const std::vector<glm::vec2>& outline, float depth, float round);
/// `smooth` with lumps `height` high and about `size` apart.
PrimitivePointer MakeBumpy(PrimitivePointer smooth, float height, float size);
/// Only the outer `wall` of `solid`.
PrimitivePointer MakeHollow(PrimitivePointer solid, float wall);
/// `flat` curled along the axis on which it is thinnest, by dot(curl, p * p).
PrimitivePointer MakeBent(PrimitivePointer flat, glm::vec3 curl);

}  // namespace Brennik::Shapes
