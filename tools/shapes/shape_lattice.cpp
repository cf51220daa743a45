/*
 * Samples the flesh on a regular grid, keeps the points inside it, checks that they form one piece
 * and ties each mesh vertex to one of them. The points must be final before the anchors are made,
 * because anchors are indices into them. Flesh is the plain union of its primitives here, so a cut
 * in the visible surface removes no points.
 */
#include "shapes/shape_lattice.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace Brennik::Shapes {

using Engine::LatticeData, glm::vec3;

namespace {

// Keeps `points` and `areas` in step and stores each area name once. The index is a single byte,
// which has room for 256 names.
void AddPoint(LatticeData& lattice, vec3 point, const std::string& area) {
    const auto index = static_cast<size_t>(std::ranges::find(lattice.areaNames, area) - lattice.areaNames.begin());
    if (index == lattice.areaNames.size()) lattice.areaNames.push_back(area);
    lattice.points.push_back(point);
    lattice.areas.push_back(static_cast<uint8_t>(index));
}

void CheckConnected(const LatticeData& lattice) {
    if (lattice.points.empty()) throw std::runtime_error("the body is too thin to hold any particle");
    // A copy, since the search reorders it while areas and anchors go by the order of the lattice.
    std::vector<vec3> points = lattice.points;
    auto reached = points.begin() + 1;
    // Points before `from` are done, those up to `reached` wait their turn, and the rest are not
    // connected yet. When `from` catches up, whatever is left belongs to another piece.
    for (auto from = points.begin(); from != reached; ++from) {
        // 1.5 steps include neighbours along an axis (1) and across a face (1.41), but not across
        // a cube (1.73).
        const auto touches = [&](vec3 point) { return glm::distance(point, *from) < lattice.spacing * 1.5f; };
        reached = std::partition(reached, points.end(), touches);
    }
    if (reached == points.end()) return;
    throw std::runtime_error(fmt::format("the body falls apart near [{}, {}, {}]: make it thicker there", reached->x,
                                         reached->y, reached->z));
}

// The least signed distance wins: the deepest primitive inside, the nearest one outside. The list
// must not be empty.
const Form& Deepest(const std::vector<Form>& primitives, vec3 point) {
    return *std::ranges::min_element(primitives, {}, [&](const Form& form) { return form.Distance(point); });
}

/// Finds the primitive that adds the surface nearest to `point`.
void FindSource(const Form& form, vec3 point, const Form*& source, float& nearest) {
    // Skips whole branches whose extent is farther away than the best find so far. Cuts, clips and
    // paint are passed over, so a vertex on the wall of a cut goes to the primitive that was cut.
    if (form.role != Role::Add || form.extent.DistanceTo(point) > nearest) return;
    for (const Form& part : form.parts) FindSource(part, point, source, nearest);
    if (!form.primitive || std::abs(form.Distance(point)) >= nearest) return;
    nearest = std::abs(form.Distance(point));
    source = &form;
}

void Anchor(LatticeData& lattice, const Shape& shape, const ShapeMesh& mesh) {
    std::map<std::string, std::vector<uint16_t>> pointsOfLimb;
    // Grouping by limb keeps a vertex from being tied to a closer point of another limb, such as
    // the other leg. Indices have 16 bits.
    for (size_t point = 0; point < lattice.points.size(); ++point)
        pointsOfLimb[Deepest(shape.flesh, lattice.points[point]).limb].push_back(static_cast<uint16_t>(point));
    for (size_t index = 0; index < mesh.data.vertices.size(); ++index) {
        const vec3 position = mesh.data.vertices[index].position;
        const Form* source = nullptr;
        float nearest = std::numeric_limits<float>::max();
        FindSource(shape.surfaces[mesh.surfaceOfVertex[index]], position, source, nearest);
        const std::vector<uint16_t>& points = pointsOfLimb[source->limb];
        // The lookup above adds an empty list for an unknown label, which ends up here.
        if (points.empty()) throw std::runtime_error(fmt::format("no flesh has the limb '{}'", source->limb));
        const auto gap = [&](uint16_t point) { return glm::distance(lattice.points[point], position); };
        lattice.anchors.push_back(std::ranges::min(points, {}, gap));
    }
}

}  // namespace

LatticeData BuildLattice(const Shape& shape, const ShapeMesh& mesh) {
    LatticeData lattice;
    lattice.landmarks = shape.landmarks;
    Extent whole;
    for (const Form& form : shape.flesh) whole.Add(form.extent);

    // A column on x = 0 leaves a gap between the legs, and half a step in y puts the soles on the ground.
    const vec3 shift(0, 0.5f, 0.5f);
    // With the lowest flesh at 0, y starts at floor(-0.5) = -1, half a step below the ground,
    // where the test below drops the points. The first row kept is half a step above it.
    const glm::ivec3 low = glm::floor(whole.low / lattice.spacing - shift),
                     high = glm::ceil(whole.high / lattice.spacing);
    for (int y = low.y; y <= high.y; ++y) {
        for (int z = low.z; z <= high.z; ++z) {
            for (int x = low.x; x <= high.x; ++x) {
                const vec3 point = (vec3(x, y, z) + shift) * lattice.spacing;
                // One lookup settles both whether the point is inside and which area it gets where
                // primitives overlap.
                const Form& deepest = Deepest(shape.flesh, point);
                if (deepest.Distance(point) < 0) AddPoint(lattice, point, deepest.area);
            }
        }
    }
    CheckConnected(lattice);
    Anchor(lattice, shape, mesh);
    return lattice;
}

}  // namespace Brennik::Shapes
