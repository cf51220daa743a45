/*
 * Turns a row of points into quads that face the camera, either as one strip or as separate dots.
 * `Submit` asks the subclass for its world points, places stations along them and gives each two
 * vertices, whose width and colour follow its share of the whole length. `Line` supplies given
 * points, while `Trail` records its object's positions in `OnLateUpdate` and drops them with age.
 */
#include "engine/render/line.h"

#include "engine/render/passes/draw_list.h"

namespace Brennik::Engine {
namespace {

/// A straight ribbon is cut into at least so many pieces, for its curve and its gradient to show.
constexpr float LeastPieces = 16;

/// A place on a ribbon.
struct Station {
    Vec3 position;
    Vec3 direction;
    float distance;
};

float LengthOf(const std::vector<Vec3>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

/// Stations at every corner, and no further apart than `step` between them.
std::vector<Station> AtCorners(const std::vector<Vec3>& points, float step) {
    // `points` must not be empty, which `Submit` ensures through its check of the length.
    std::vector<Station> stations{{points[0], Vec3(0), 0}};
    for (size_t i = 1; i < points.size(); ++i) {
        const Station start = stations.back();
        const float length = glm::distance(start.position, points[i]);
        // A point on top of the last station gives no direction, and its length would be a divisor
        // near zero.
        if (length < 1e-5f) continue;
        const Vec3 direction = (points[i] - start.position) / length;
        // A corner adds up the directions of both its sides, so the ribbon's edge there lies
        // halfway between them.
        stations.back().direction += direction;
        const int pieces = int(std::ceil(length / step));
        for (int piece = 1; piece <= pieces; ++piece) {
            const float along = length * float(piece) / float(pieces);
            stations.push_back({start.position + direction * along, direction, start.distance + along});
        }
    }
    return stations;
}

std::vector<Station> EvenlySpaced(const std::vector<Vec3>& points, float first, float spacing) {
    constexpr size_t Most = 2000;
    std::vector<Station> stations;
    float passed = 0;
    float next = first;
    for (size_t i = 1; i < points.size(); ++i) {
        const float length = glm::distance(points[i - 1], points[i]);
        const Vec3 direction = Normalized(points[i] - points[i - 1]);
        // `next` runs on across corners, so the spacing holds around them: with sides of 0.3 and
        // 1, a first dot at 0.1 and a spacing of 0.5, the dots at 0.6 and 1.1 lie 0.3 and 0.8 into
        // the second side.
        for (; next < passed + length && stations.size() < Most; next += spacing) {
            stations.push_back({points[i - 1] + direction * (next - passed), direction, next});
        }
        passed += length;
    }
    return stations;
}

}  // namespace

REGISTER(Line)
REGISTER(Trail)

std::optional<Bounds> Ribbon::WorldBounds() const {
    const std::vector<Vec3> points = WorldPoints();
    if (points.size() < 2) return std::nullopt;
    Bounds bounds{points[0], Vec3(0)};
    for (const Vec3& point : points) bounds.Encapsulate({point, Vec3(width / 2)});
    return bounds;
}

void Ribbon::Submit(DrawList& list) const {
    const std::vector<Vec3> points = WorldPoints();
    const float length = LengthOf(points);
    // Points that aren't finite end here, and so does a length too small to divide by.
    if (!std::isfinite(length) || length < 1e-4f || Tint().a <= 0) return;

    // The two vertices across the ribbon, `ahead` half widths further along it.
    const auto across = [&](const Station& station, float ahead) {
        const float along = station.distance / length;
        const float half = width * widthAlong.Evaluate(along) / 2;
        const Vec3 side = Normalized(glm::cross(list.view.ToEye(station.position), station.direction)) * half;
        // At 0, as in a strip, `ahead` cancels the direction, so the summed ones at corners may be
        // longer than 1. Dots use -1 and 1 and have unit directions.
        const Vec3 middle = station.position + station.direction * (ahead * half);
        const Vec4 rgba = FlatColor((color.Evaluate(along) * Tint()).Rgba(), additive);
        // A dot covers v from 0 to 1, while a strip stays at 0.5 and draws the stamp's middle row
        // along its whole length.
        const float v = 0.5f + ahead / 2;
        return std::pair<FlatVertex, FlatVertex>{{middle - side, {0, v}, rgba}, {middle + side, {1, v}, rgba}};
    };
    const auto join = [&](const auto& from, const auto& to) {
        list.AddQuad(from.first, from.second, to.second, to.first);
    };

    list.BeginFlat(TextureOf(stamp), points[points.size() / 2], order, onTop);
    if (spacing > 0) {
        for (const Station& dot : EvenlySpaced(points, Repeat(Time::Now() * scroll, spacing), spacing)) {
            join(across(dot, -1), across(dot, 1));
        }
    } else {
        const std::vector<Station> stations = AtCorners(points, length / LeastPieces);
        for (size_t i = 1; i < stations.size(); ++i) join(across(stations[i - 1], 0), across(stations[i], 0));
    }
}

std::vector<Vec3> Line::WorldPoints() const {
    std::vector<Vec3> world = points;
    // Closing the loop before the transform gets the repeated point transformed as well.
    if (loop && !points.empty()) world.push_back(points[0]);
    if (!worldSpace) {
        for (Vec3& point : world) point = object->ToWorld(point);
    }
    return world;
}

void Trail::OnLateUpdate() {
    const Vec3 position = object->Position();
    std::erase_if(marks, [&](const Mark& mark) { return Time::Now() - mark.time > time; });
    if (marks.empty() || glm::distance(marks.back().position, position) >= minDistance) {
        marks.push_back({position, Time::Now()});
    }
}

void Trail::OnDisable() {
    Ribbon::OnDisable();
    // Otherwise an object enabled soon after in another place would draw a ribbon from the old
    // one.
    Clear();
}

std::vector<Vec3> Trail::WorldPoints() const {
    // The object's present place comes first, so the trail reaches it between marks, and widths
    // and colours start there.
    std::vector<Vec3> points{object->Position()};
    for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) points.push_back(mark->position);
    return points;
}

}  // namespace Brennik::Engine
