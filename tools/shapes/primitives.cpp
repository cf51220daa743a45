/*
 * Turns sizes, profiles and wrapped forms into signed distance functions. Each constructor derives
 * the extent, thickness and rounding once, wrappers starting from those of the primitive they
 * hold, and Distance then only reads members. Forms with rounded edges share one scheme: their
 * faces move inwards by `rounding`, the distance to that smaller form is measured, and subtracting
 * `rounding` restores the size. Where waves or a curl distort space, the result is divided by a
 * slope to bring it back towards a true distance.
 */
#include "shapes/primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace Brennik::Shapes {

using glm::vec2, glm::vec3, glm::vec4;

namespace {

float Least(vec3 v) { return std::min({v.x, v.y, v.z}); }
float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

// Without a `round` this is 40% of the thickness, so 0.5 gives 0.2. A larger `round` is capped at
// the thickness, since moving the faces in any further would turn a box inside out.
float RoundingFor(float round, float thickness) { return std::min(round > 0 ? round : thickness * 0.4f, thickness); }

/// A closed outline in a plane.
struct Polygon {
    // Repeated points must go first: Shrink would normalise a side without length. A negative area
    // means clockwise, and Shrink needs the anticlockwise order to know which way is in.
    explicit Polygon(std::vector<vec2> points) : corners(std::move(points)) {
        corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
        if (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
        if (Area() < 0) std::ranges::reverse(corners);
    }

    vec2 Corner(size_t index) const { return corners[index % corners.size()]; }

    float Area() const {
        float twice = 0;
        for (size_t i = 0; i < corners.size(); ++i) twice += Cross(Corner(i), Corner(i + 1));
        return twice / 2;
    }

    /// Half the width of a long strip with the same area and perimeter.
    float Thickness() const {
        // A strip of width w and length L has the area wL and a perimeter near 2L, which leaves w
        // / 2. Compact outlines get less than their half width: a 2 by 2 square gives 4 / 8 = 0.5.
        float perimeter = 0;
        for (size_t i = 0; i < corners.size(); ++i) perimeter += glm::distance(Corner(i), Corner(i + 1));
        return Area() / perimeter;
    }

    /// Moves every side inwards, so that growing the result by as much rounds the corners and keeps the size.
    void Shrink(float by) {
        const auto inward = [](vec2 from, vec2 to) { return glm::normalize(vec2(from.y - to.y, to.x - from.x)); };
        std::vector<vec2> moved;
        for (size_t i = 0; i < corners.size(); ++i) {
            const vec2 before = inward(Corner(i), Corner(i + 1)), after = inward(Corner(i + 1), Corner(i + 2));
            // Moving a corner this way shifts both of its sides by `by`: at a right angle, normals
            // (1, 0) and (0, 1) move it by (by, by). At a sharp spike the divisor nears 0, and its
            // floor of 0.15 keeps the corner from shooting far off.
            moved.push_back(Corner(i + 1) + (before + after) * by / std::max(1 + glm::dot(before, after), 0.15f));
        }
        corners = std::move(moved);
    }

    float Distance(vec2 p) const {
        float nearest = std::numeric_limits<float>::max();
        bool inside = false;
        vec2 from = corners.back();
        for (const vec2& to : corners) {
            const vec2 side = to - from, offset = p - from;
            // The tiny term avoids 0 / 0 on a side that shrinking has reduced to a point.
            const float along = std::clamp(glm::dot(offset, side) / (glm::dot(side, side) + 1e-12f), 0.0f, 1.0f);
            const vec2 gap = offset - side * along;
            nearest = std::min(nearest, glm::dot(gap, gap));
            // Flips for each side that a ray from `p` towards +x crosses, so an odd count means
            // inside. Testing both ends with the same `>` keeps a ray through a corner from being
            // miscounted.
            if ((from.y > p.y) != (to.y > p.y) && (Cross(side, offset) > 0) == (side.y > 0)) inside = !inside;
            from = to;
        }
        return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
    }

    std::vector<vec2> corners;  // anticlockwise
};

struct Ball : Primitive {
    explicit Ball(vec3 radii) : radii(radii) {
        extent = {-radii, radii};
        thickness = rounding = Least(radii);
    }
    float Distance(vec3 p) const override {
        // An ellipsoid has no closed form: this is its implicit value over the length of its gradient.
        const float value = glm::length(p / radii), slope = glm::length(p / (radii * radii));
        // With radii of 2 and `p` 3 away from the centre, this is 1.5 * 0.5 / 0.75 = 1, which is
        // exact for a sphere. At the centre the slope vanishes, so the depth there is given
        // directly.
        return slope > 1e-6f ? value * (value - 1) / slope : -thickness;
    }
    vec3 radii;
};

struct Box : Primitive {
    Box(vec3 size, float round) {
        extent = {-size / 2.0f, size / 2.0f};
        thickness = Least(extent.high);
        rounding = RoundingFor(round, thickness);
    }
    float Distance(vec3 p) const override {
        // Measured from the box less its rounding. Outside, the positive parts form the distance;
        // inside, they are all 0 and the greatest negative part, the nearest face, counts instead.
        const vec3 beyond = glm::abs(p) - extent.high + rounding;
        return glm::length(glm::max(beyond, 0.0f)) + std::min(-Least(-beyond), 0.0f) - rounding;
    }
};

struct Torus : Primitive {
    Torus(float radius, float minor) : radius(radius) {
        const vec3 reach(radius + minor, minor, radius + minor);
        extent = {-reach, reach};
        thickness = rounding = minor;
    }
    float Distance(vec3 p) const override {
        return glm::length(vec2(glm::length(vec2(p.x, p.z)) - radius, p.y)) - thickness;
    }
    float radius;
};

struct Tube : Primitive {
    struct Link {
        vec3 start, direction;
        float length, radius;
        // From radius 1 to radius 2 over a length of 2, the taper is 0.5 and the lean 0.5 /
        // sqrt(0.75), about 0.58.
        float taper;  // radius gained for each unit of length
        float lean;   // how far along the axis the nearest ball moves for each unit of distance from it
    };

    explicit Tube(const std::vector<vec4>& balls) {
        float least = balls[0].w, most = 0;
        for (size_t i = 0; i < balls.size(); ++i) {
            const vec4 ball = balls[i];
            extent.Add({vec3(ball) - ball.w, vec3(ball) + ball.w});
            least = std::min(least, ball.w);
            most = std::max(most, ball.w);
            if (i == 0) continue;
            const vec4 from = balls[i - 1];
            // Two balls at the same centre would otherwise divide by zero.
            const float length = std::max(glm::distance(vec3(from), vec3(ball)), 1e-5f);
            const float taper = (ball.w - from.w) / length;
            // The taper reaches 1 when one ball swallows the other; the floor keeps the root real
            // and above 0.
            const float lean = taper / std::sqrt(std::max(1 - taper * taper, 1e-6f));
            links.push_back({vec3(from), vec3(ball - from) / length, length, from.w, taper, lean});
        }
        // A tube that ends in a point still gets a usable thickness: radii of 0 and 0.4 give 0.1.
        thickness = rounding = std::max(least, most / 4);
    }
    float Distance(vec3 p) const override {
        float nearest = std::numeric_limits<float>::max();
        for (const Link& link : links) {
            const vec3 offset = p - link.start;
            const float along = glm::dot(offset, link.direction);
            const float aside = glm::length(offset - link.direction * along);
            // Picks the ball whose surface is nearest, which on a cone lies towards the thicker
            // end and not straight across from `p`. The clamp leaves round caps at both ends.
            const float ball = std::clamp(along + aside * link.lean, 0.0f, link.length);
            nearest = std::min(nearest, glm::length(vec2(aside, along - ball)) - link.radius - link.taper * ball);
        }
        return nearest;
    }
    std::vector<Link> links;
};

struct Lathe : Primitive {
    Lathe(const std::vector<vec2>& profile, float round) : section(CrossSection(profile)) {
        for (const vec2& point : profile) extent.Add({{-point.x, point.y, -point.x}, {point.x, point.y, point.x}});
        thickness = section.Thickness();
        rounding = RoundingFor(round, thickness);
        // Comes last, because the thickness must be that of the full section.
        section.Shrink(rounding);
    }
    // Mirrors the profile so that the axis is no side of the outline; otherwise points deep inside
    // would seem close to a surface there. A point on the axis appears twice in a row, and Polygon
    // drops the copy.
    static Polygon CrossSection(const std::vector<vec2>& profile) {
        std::vector<vec2> points = profile;
        for (auto point = profile.rbegin(); point != profile.rend(); ++point) points.emplace_back(-point->x, point->y);
        return Polygon(std::move(points));
    }
    float Distance(vec3 p) const override { return section.Distance({glm::length(vec2(p.x, p.z)), p.y}) - rounding; }
    Polygon section;
};

struct Slab : Primitive {
    Slab(const std::vector<vec2>& points, float depth, float round) : outline(points) {
        for (const vec2& point : points) extent.Add({vec3(point, -depth / 2), vec3(point, depth / 2)});
        thickness = std::min(outline.Thickness(), depth / 2);
        rounding = std::min(round > 0 ? round : thickness * 0.6f, thickness);
        outline.Shrink(rounding);
    }
    float Distance(vec3 p) const override {
        // The outline has already been shrunk by the rounding, so only the depth still needs it
        // here.
        const vec2 beyond(outline.Distance(vec2(p)), std::abs(p.z) - extent.high.z + rounding);
        return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - rounding;
    }
    Polygon outline;
};

struct Bumpy : Primitive {
    Bumpy(PrimitivePointer form, float height, float size)
        : smooth(std::move(form)), height(height), frequency(glm::two_pi<float>() / size) {
        // The three sines add up to 3 at most, and a third of that times `height` never leaves
        // this margin.
        extent = smooth->extent.Grown(height);
        thickness = smooth->thickness;
        rounding = std::min(smooth->rounding, size / 6);
    }
    float Distance(vec3 p) const override {
        // Waves that bend one another never visibly repeat.
        const vec3 q = p * frequency;
        const float lumps = std::sin(q.x + 1.3f * std::sin(q.y * 0.61f + 1)) +
                            std::sin(q.y + 1.3f * std::sin(q.z * 0.67f + 2)) +
                            std::sin(q.z + 1.3f * std::sin(q.x * 0.71f + 3));
        // The waves make the field steeper than a distance. A height of 0.1 and a size of 1 divide
        // it by about 1.31.
        return (smooth->Distance(p) - lumps * height / 3) / (1 + height * frequency / 2);
    }
    PrimitivePointer smooth;
    float height, frequency;
};

struct Hollow : Primitive {
    Hollow(PrimitivePointer form, float wall) : solid(std::move(form)) {
        extent = solid->extent;
        thickness = wall / 2;
        rounding = solid->rounding;
    }
    // Zero at the solid's surface and again one wall further in: with a wall of 0.2, a solid
    // distance of -0.2 gives 0.1 - 0.1, and -0.1 gives -0.1, the middle of the wall.
    float Distance(vec3 p) const override { return std::abs(solid->Distance(p) + thickness) - thickness; }
    PrimitivePointer solid;
};

struct Bent : Primitive {
    Bent(PrimitivePointer form, vec3 curl) : flat(std::move(form)), curl(curl) {
        extent = flat->extent;
        while (extent.Size()[axis] > Least(extent.Size())) ++axis;
        // The farthest coordinates show the largest shift that each term of the curl can cause.
        // They must be taken before the extent grows along `axis`.
        const vec3 reach = glm::max(-extent.low, extent.high), lift = curl * reach * reach;
        extent.low[axis] += glm::dot(glm::min(lift, 0.0f), vec3(1));
        extent.high[axis] += glm::dot(glm::max(lift, 0.0f), vec3(1));
        // The length of the steepest gradient that the curl causes: a curl of 0.5 along x with a
        // reach of 1 gives sqrt(1 + 1), about 1.41.
        stretch = glm::length(vec4(2.0f * curl * reach, 1));
        thickness = flat->thickness / stretch;
        rounding = flat->rounding;
    }
    float Distance(vec3 p) const override {
        // Beyond the extent the shift stays constant. Growing on with the square, it would get
        // steeper than `stretch` allows for.
        const vec3 over = glm::clamp(p, extent.low, extent.high);
        p[axis] -= glm::dot(curl, over * over);
        return flat->Distance(p) / stretch;
    }
    PrimitivePointer flat;
    vec3 curl;
    int axis = 0;
    float stretch;
};

}  // namespace

// The classes stay private to this file. Callers share them as const, so one primitive can serve
// several forms.
PrimitivePointer MakeBall(vec3 radii) { return std::make_shared<Ball>(radii); }
PrimitivePointer MakeBox(vec3 size, float round) { return std::make_shared<Box>(size, round); }
PrimitivePointer MakeTorus(float radius, float thickness) { return std::make_shared<Torus>(radius, thickness); }
PrimitivePointer MakeTube(std::vector<vec4> balls) { return std::make_shared<Tube>(balls); }
PrimitivePointer MakeLathe(const std::vector<vec2>& profile, float round) {
    return std::make_shared<Lathe>(profile, round);
}
PrimitivePointer MakeSlab(const std::vector<vec2>& outline, float depth, float round) {
    return std::make_shared<Slab>(outline, depth, round);
}
PrimitivePointer MakeBumpy(PrimitivePointer smooth, float height, float size) {
    return std::make_shared<Bumpy>(std::move(smooth), height, size);
}
PrimitivePointer MakeHollow(PrimitivePointer solid, float wall) {
    return std::make_shared<Hollow>(std::move(solid), wall);
}
PrimitivePointer MakeBent(PrimitivePointer flat, vec3 curl) { return std::make_shared<Bent>(std::move(flat), curl); }

}  // namespace Brennik::Shapes
