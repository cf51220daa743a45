/*
 * Turns the values of a part into a primitive and into the matrices that place its copies. The
 * small readers at the top check the input and call Fail on the node concerned, so later steps can
 * rely on sizes above 0 and counts of at least 1. ReadPrimitive builds a plain primitive and then
 * wraps it; ReadPlacements builds one pose and then multiplies a growing list. In both, the code
 * fixes the order of the steps, and that order shapes the result.
 */
#include "shapes/shape_values.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Brennik::Shapes {

using glm::mat4, glm::vec2, glm::vec3, glm::vec4;

namespace {

std::vector<float> ReadNumbers(const Node& node, int least, int most) {
    if (!node.IsList() || node.Size() < least || node.Size() > most)
        node.Fail(least == most ? fmt::format("expected a list of {} numbers", least)
                                : fmt::format("expected a list of {} or {} numbers", least, most));
    std::vector<float> numbers;
    for (const Node& item : node.Items()) numbers.push_back(item.AsFloat());
    return numbers;
}

// Written as !(value > 0) so that NaN fails too. The value is handed back so that the check can
// stand inside an expression.
float Positive(const Node& node, float value) {
    if (!(value > 0)) node.Fail("sizes must be above 0");
    return value;
}

std::vector<float> ReadSizes(const Node& node, int least, int most) {
    const std::vector<float> sizes = ReadNumbers(node, least, most);
    for (const float size : sizes) Positive(node, size);
    return sizes;
}

/// One number for all three axes, or one for each.
vec3 ReadSize(const Node& node) {
    const vec3 size = node.AsVec3();
    Positive(node, std::min({size.x, size.y, size.z}));
    return size;
}

int ReadCount(const Node& node, float count) {
    if (!(count >= 1 && count <= 500)) node.Fail("a count must be from 1 to 500");
    return static_cast<int>(count);
}

/// Rounds a path by cutting its corners again and again (Chaikin, 1974). An open path keeps its ends.
template <class Point>
std::vector<Point> Smoothed(std::vector<Point> path, bool closed) {
    // Each pass puts two points on each edge: an open path of 3 points grows to 4, 6 and 10, a
    // closed one of 4 to 8, 16 and 32.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<Point> cut;
        // An open path has one edge fewer. The 1 is added on the left because size() - 1 would
        // wrap around for an empty path.
        for (size_t i = 0; i + (closed ? 0 : 1) < path.size(); ++i) {
            const Point from = path[i], to = path[(i + 1) % path.size()];
            cut.push_back(!closed && i == 0 ? from : glm::mix(from, to, 0.25f));
            cut.push_back(!closed && i + 2 == path.size() ? to : glm::mix(from, to, 0.75f));
        }
        path = std::move(cut);
    }
    return path;
}

/// A list of [x, y, z, radius]. A ball without a radius has that of the one before it.
std::vector<vec4> ReadBalls(const Node& node) {
    std::vector<vec4> balls;
    for (const Node& item : node.Items()) {
        const std::vector<float> n = ReadNumbers(item, balls.empty() ? 4 : 3, 4);
        balls.emplace_back(n[0], n[1], n[2], n.size() == 4 ? Positive(item, n[3]) : balls.back().w);
    }
    if (balls.size() < 2) node.Fail("expected two or more of [x, y, z, radius]");
    return balls;
}

std::vector<vec2> ReadOutline(const Node& node, size_t least) {
    std::vector<vec2> points;
    for (const Node& item : node.Items()) points.push_back(item.AsVec2());
    if (points.size() < least) node.Fail(fmt::format("expected {} or more points", least));
    return points;
}

std::vector<vec2> ReadStar(const Node& node) {
    const std::vector<float> n = ReadSizes(node, 3, 3);
    const int corners = 2 * ReadCount(node, n[0]);
    std::vector<vec2> points;
    // Starts at +y and turns towards +x. Even corners take the second number as their radius, odd
    // ones the third. A count of 5 gives 10 corners, 36 degrees apart.
    for (int corner = 0; corner < corners; ++corner) {
        const float angle = glm::two_pi<float>() * static_cast<float>(corner) / static_cast<float>(corners);
        points.push_back(vec2(std::sin(angle), std::cos(angle)) * n[1 + corner % 2]);
    }
    return points;
}

// `smooth` matters for tubes, lathes and outlines alone. A kind that no test here names becomes a
// slab, and so needs a depth.
PrimitivePointer ReadPlainPrimitive(const Node& part, std::string_view kind, float round) {
    const Node& value = part[kind];
    const bool smooth = IsSet(part, "smooth");
    if (kind == "ball") return MakeBall(ReadSize(value));
    if (kind == "box") return MakeBox(ReadSize(value), round);
    if (kind == "torus") {
        const std::vector<float> n = ReadSizes(value, 2, 2);
        return MakeTorus(n[0], n[1]);
    }
    if (kind == "cylinder") {
        // [1, 2] gives the points (1, -1) and (1, 1); [1, 0.5, 2] gives (1, -1) and (0.5, 1).
        // ReadNumbers, unlike ReadSizes, lets a radius be 0, as for a cone.
        const std::vector<float> n = ReadNumbers(value, 2, 3);
        return MakeLathe({{n[0], -n.back() / 2}, {n[n.size() - 2], n.back() / 2}}, round);
    }
    if (kind == "tube") return MakeTube(smooth ? Smoothed(ReadBalls(value), false) : ReadBalls(value));
    if (kind == "lathe") {
        const std::vector<vec2> profile = ReadOutline(value, 2);
        return MakeLathe(smooth ? Smoothed(profile, false) : profile, round);
    }
    const Node* depth = part.Find("depth");
    if (!depth) part.Fail(fmt::format("a {} needs a depth", kind));
    const std::vector<vec2> outline = kind == "star" ? ReadStar(value) : ReadOutline(value, 3);
    return MakeSlab(smooth ? Smoothed(outline, true) : outline, Positive(*depth, depth->AsFloat()), round);
}

vec3 ReadAxis(const Node& node, char letter) {
    if (letter < 'x' || letter > 'z') node.Fail("expected an axis: x, y or z");
    return glm::mat3(1)[letter - 'x'];
}

mat4 Turn(vec3 axis, float degrees) { return glm::rotate(mat4(1), glm::radians(degrees), axis); }

/// Replaces each placement by `count` copies, each one `step` further than the last.
void Multiply(std::vector<mat4>& placements, int count, const mat4& step) {
    // The loop also reads copies that it has just added: [a, b] with a count of 3 gains step * a,
    // step * b, step * step * a and step * step * b. The count must be at least 1, as count - 1 is
    // cast to an unsigned type.
    const size_t originals = placements.size();
    for (size_t from = 0; from < originals * static_cast<size_t>(count - 1); ++from)
        placements.push_back(step * placements[from]);
}

/// `count`, or [count, axis], or [count, axis, degrees between copies].
void MultiplyByRing(std::vector<mat4>& placements, const Node& ring) {
    const std::vector<Node> items = ring.IsList() ? ring.Items() : std::vector{ring};
    if (items.empty() || items.size() > 3) ring.Fail("expected a count, or [count, axis, degrees]");
    const int count = ReadCount(ring, items[0].AsFloat());
    const vec3 axis = ReadAxis(ring, items.size() > 1 ? items[1].AsText()[0] : 'y');
    // Without degrees the copies share a full circle: 4 of them stand 90 degrees apart, and none
    // falls on the first.
    Multiply(placements, count, Turn(axis, items.size() > 2 ? items[2].AsFloat() : 360 / static_cast<float>(count)));
}

}  // namespace

bool IsSet(const Node& part, std::string_view key) { return part.Has(key) && part[key].AsBool(); }

PrimitivePointer ReadPrimitive(const Node& part, std::string_view kind, float round) {
    PrimitivePointer primitive = ReadPlainPrimitive(part, kind, round);
    // The numbers of a cylinder and the points of an outline have had no test of their sign, so
    // the finished primitive is tested.
    if (!(primitive->thickness > 0)) part.Fail(fmt::format("this {} has no inside", kind));
    if (const Node* wall = part.Find("hollow")) primitive = MakeHollow(primitive, Positive(*wall, wall->AsFloat()));
    if (const Node* bend = part.Find("bend")) primitive = MakeBent(primitive, bend->AsVec3());
    if (const Node* bumps = part.Find("bumps")) {
        const std::vector<float> n = ReadSizes(*bumps, 2, 2);
        primitive = MakeBumpy(primitive, n[0], n[1]);
    }
    return primitive;
}

std::vector<mat4> ReadPlacements(const Node& part) {
    // Each factor is multiplied on the right, so a point is scaled first, then turned, and moved
    // by `at` last.
    mat4 pose(1);
    if (const Node* turn = part.Find("turn")) pose = glm::mat4_cast(FromEuler(turn->AsVec3()));
    if (const Node* scale = part.Find("scale")) pose = glm::scale(pose, ReadSize(*scale));

    std::vector<mat4> placements;
    const auto placeAt = [&](const Node& point) {
        placements.push_back(glm::translate(mat4(1), point.AsVec3()) * pose);
    };
    // [1, 2, 3] is one point, [[1, 2, 3], [4, 5, 6]] are two; the first item alone decides which.
    if (const Node* at = part.Find("at"); !at)
        placements.push_back(pose);
    else if (at->IsList() && !at->Items().empty() && at->Items()[0].IsList())
        std::ranges::for_each(at->Items(), placeAt);
    else
        placeAt(*at);

    // From here on steps multiply on the left, in the parent's space: a ring turns a repeated row
    // as a whole about the parent's origin. Two points, a repeat of 3, a ring of 4 and the mirror
    // "xz" give 2 * 3 * 4 * 4 = 96 placements.
    if (const Node* repeat = part.Find("repeat")) {
        const std::vector<float> n = ReadNumbers(*repeat, 4, 4);
        Multiply(placements, ReadCount(*repeat, n[0]), glm::translate(mat4(1), vec3(n[1], n[2], n[3])));
    }
    if (const Node* ring = part.Find("ring")) MultiplyByRing(placements, *ring);
    if (const Node* mirror = part.Find("mirror"))
        for (const char letter : mirror->AsText())
            Multiply(placements, 2, glm::scale(mat4(1), 1.0f - 2.0f * ReadAxis(*mirror, letter)));
    return placements;
}

}  // namespace Brennik::Shapes
