/*
 * Turns one form into shaded triangles. The constructor picks a cell size, meshes the form, cuts
 * the triangles along colour borders and keeps the result as `original`. Simplify starts again
 * from `original` and so discards an earlier Refine; Refine then adds points where the shading
 * needs them, and Corners reads the final mesh. `neighbours` points into shape.surfaces, so that
 * list must stay in place for as long as the Surface is used.
 */
#include "shapes/surface.h"

#include <algorithm>

#include "shapes/surface_nets.h"

namespace Brennik::Shapes {

using glm::vec3;

namespace {

constexpr float cellsAcross = 20;     // the least, along a surface's longest side
constexpr float mostCells = 25000;    // on one surface, unless it is so thin that it needs more
constexpr float shadowShare = 0.09f;  // how far occlusion reaches, as a share of the shape's size
constexpr float creaseCosine = 0.8f;  // normals further apart than this are not averaged

/// A grid fine enough for the form's curves and thin parts, and no finer.
float CellFor(const Form& form) {
    // Paint lowers `thickness` but not `solidThickness`: thin paint asks for a finer grid, but
    // does not loosen the limit on cells.
    float thickness = form.extent.Longest(), rounding = thickness, solidThickness = thickness, detail = 0;
    form.ForEach([&](const Form& part) {
        if (!part.primitive || part.softness > 0) return;
        detail = std::max(detail, part.detail);
        thickness = std::min(thickness, part.primitive->thickness * part.scale);
        if (part.role == Role::Paint) return;
        rounding = std::min(rounding, part.primitive->rounding * part.scale);
        solidThickness = std::min(solidThickness, part.primitive->thickness * part.scale);
    });
    const vec3 size = form.extent.Size();
    const float area = size.x * size.y + size.y * size.z + size.z * size.x;
    const float wanted = std::min({form.extent.Longest() / cellsAcross, thickness * 0.7f, rounding});
    const float affordable = std::sqrt(area / mostCells);
    // A thick form gets cells no smaller than `affordable`; a thin solid may go down to a third of
    // that, for about nine times the cells. A form of 1 x 1 x 1 affords 0.011: at a thickness of
    // 0.002 it wants 0.0014 or less and gets 0.0037, before the division by `detail`.
    return std::max(wanted, std::clamp(solidThickness, affordable / 3, affordable)) / detail;
}

/// A knife edge would come out ragged, so every cut is rounded by a cell or so.
void SoftenCuts(Form& form, float cell) {
    for (Form& part : form.parts) {
        part.blend = std::max(part.blend, cell * (part.role == Role::Add ? 1.0f : 2.0f));
        SoftenCuts(part, cell);
    }
}

uint8_t ToByte(float share) { return static_cast<uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255 + 0.5f); }

}  // namespace

Surface::Surface(const Form& source, const Shape& shape, float shapeSize)
    : form(source), cell(CellFor(source)), shadowReach(std::min(shapeSize * shadowShare, 0.6f)) {
    // Addresses are compared, so `source` has to be the element of shape.surfaces itself; a copy
    // would find its own form among the neighbours.
    for (const Form& other : shape.surfaces)
        if (&other != &source && other.extent.Overlaps(form.extent.Grown(2 * shadowReach)))
            neighbours.push_back(&other);
    // Copied before SoftenCuts, so the washes keep their own blends.
    form.ForEach([&](const Form& part) {
        if (part.softness > 0) washes.push_back(part);
    });
    SoftenCuts(form, cell);
    skin = SurfaceNets(form, cell);
    CutAlongColorBorders();
    // `original` is stored after the colour cut, so later attempts start with borders and regions
    // in place.
    skin.Simplify(cell / 100);
    original = skin;
}

// A region is an index into `finishes`, which grows but is not reordered, so numbers given out
// earlier stay valid.
uint32_t Surface::RegionAt(vec3 p) {
    const Finish& finish = *form.FinishAt(p);
    const auto region = static_cast<uint32_t>(std::ranges::find(finishes, finish) - finishes.begin());
    if (region == finishes.size()) finishes.push_back(finish);
    return region;
}

void Surface::CutAlongColorBorders() {
    std::vector<uint32_t> regions;
    for (const vec3& point : skin.points) regions.push_back(RegionAt(point));
    skin.SplitEdges([&](uint32_t a, uint32_t b) -> std::optional<vec3> {
        if (regions[a] == regions[b]) return std::nullopt;
        vec3 from = skin.points[a], to = skin.points[b];
        // `from` stays in the region of a, and `to` outside it. Six halvings leave 1/64 of the
        // edge, whose middle is at most 1/128 of the edge from a border.
        for (int halving = 0; halving < 6; ++halving) {
            const vec3 middle = (from + to) / 2.0f;
            (RegionAt(middle) == regions[a] ? from : to) = middle;
        }
        return (from + to) / 2.0f;
    });
    for (Skin::Triangle& triangle : skin.triangles) {
        // New points have higher indices, so the lowest corner is an old one if the triangle has
        // any. Its old corners agree, because an edge between two regions was split. A piece with
        // three new corners must ask at its centre.
        const uint32_t oldest = std::ranges::min(triangle.corners);
        triangle.region = oldest < regions.size() ? regions[oldest] : RegionAt(skin.PointIn(triangle, vec3(1) / 3.0f));
    }
}

void Surface::Simplify(float tolerance) {
    // With a shadowReach of 0.6, a form 0.1 long gets a fifth of the tolerance, and one of 0.5 or
    // more gets it whole.
    skin = original;
    // Small things keep their shape: a pupil must stay round however large the figure is.
    skin.Simplify(tolerance * std::min(form.extent.Longest() / shadowReach * 1.2f, 1.0f));
    std::erase_if(skin.triangles, [&](const Skin::Triangle& triangle) { return IsBuried(triangle); });
    skin.Compact();
}

bool Surface::IsBuried(const Skin::Triangle& triangle) const {
    static const vec3 probes[] = {vec3(1) / 3.0f, {1, 0, 0},     {0, 1, 0},    {0, 0, 1},
                                  {0.5, 0.5, 0},  {0, 0.5, 0.5}, {0.5, 0, 0.5}};
    // Deep enough that the cover's own simplification cannot lay it bare.
    const float depth = shadowReach * 0.06f;
    // A single cover must hold all seven probes: a triangle half in one neighbour and half in
    // another stays. The test of the extent comes first and spares points outside it the distance
    // field.
    return std::ranges::any_of(neighbours, [&](const Form* cover) {
        return std::ranges::all_of(probes, [&](vec3 weights) {
            const vec3 p = skin.PointIn(triangle, weights);
            return cover->extent.DistanceTo(p) == 0 && cover->Distance(p) < -depth;
        });
    });
}

void Surface::Refine(float longestEdge) {
    const auto shade = [&](vec3 p) { return Washed(vec3(0.5f), p) + Openness(p, form.Normal(p, cell / 4)) * 0.3f; };
    std::vector<vec3> shades;
    for (int round = 0; round < 4; ++round) {
        // Points from here on are new in this round. An edge between two older ones has already
        // been refused, and as a < b, testing b is enough. In the first round this is 0, so no
        // edge is skipped for its age.
        const size_t firstNew = shades.size();
        while (shades.size() < skin.points.size()) shades.push_back(shade(skin.points[shades.size()]));
        skin.SplitEdges([&](uint32_t a, uint32_t b) -> std::optional<vec3> {
            const float length = glm::distance(skin.points[a], skin.points[b]);
            // This minimum holds even against longestEdge. Four rounds cut an edge into 16 parts
            // at most.
            if (b < firstNew || length < shadowReach * (washes.empty() ? 0.7f : 0.25f)) return std::nullopt;
            const vec3 middle = (skin.points[a] + skin.points[b]) / 2.0f;
            const bool isFaithful = glm::distance(shade(middle), (shades[a] + shades[b]) / 2.0f) < 0.07f;
            if (isFaithful && length < longestEdge) return std::nullopt;
            return middle;
        });
    }
}

// The field's normal at a vertex would be wrong for a long triangle, whose corners lie on the bevels around it. So each
// triangle extrapolates from three normals inside itself, and those that roughly agree are averaged by area.
std::vector<vec3> Surface::CornerNormals() const {
    std::vector<vec3> guesses;
    std::vector<std::vector<glm::vec4>> guessesAt(skin.points.size());
    for (const Skin::Triangle& triangle : skin.triangles) {
        const auto [a, b, c] = triangle.corners;
        const float area = glm::length(glm::cross(skin.points[b] - skin.points[a], skin.points[c] - skin.points[a]));
        glm::mat3 inner;
        // The weights are 2/3, 1/6 and 1/6, halfway from the centre to the corner. The corner's
        // normal is therefore 2 * inner - centre, with the mean of the three as the centre.
        for (int corner = 0; corner < 3; ++corner)
            inner[corner] = form.Normal(skin.PointIn(triangle, glm::mat3(0.5f)[corner] + 1 / 6.0f), cell / 3);
        for (int corner = 0; corner < 3; ++corner) {
            guesses.push_back(glm::normalize(2.0f * inner[corner] - (inner[0] + inner[1] + inner[2]) / 3.0f));
            guessesAt[triangle.corners[corner]].emplace_back(guesses.back(), area + 1e-12f);
        }
    }
    // The first guesses are read from guessesAt, so overwriting `guesses` does not affect later
    // corners. A guess agrees with itself and has a weight above 0, even in a triangle without
    // area, so it counts in its own sum.
    for (size_t corner = 0; corner < guesses.size(); ++corner) {
        vec3 sum(0);
        for (const glm::vec4& other : guessesAt[skin.triangles[corner / 3].corners[corner % 3]])
            if (glm::dot(vec3(other), guesses[corner]) > creaseCosine) sum += vec3(other) * other.w;
        guesses[corner] = glm::normalize(sum);
    }
    return guesses;
}

float Surface::Openness(vec3 p, vec3 normal) const {
    float shadow = 0;
    // Above open, flat ground the room equals the height and adds no shadow; inside a form it is
    // negative and adds a full 1. The result lies between 0.2 and 1.
    for (const float share : {0.2f, 0.45f, 0.7f, 1.0f}) {
        const float height = share * shadowReach;
        const vec3 above = p + normal * height;
        float room = std::min(height, form.Distance(above));
        for (const Form* other : neighbours)
            if (other->extent.DistanceTo(above) < room) room = std::min(room, other->Distance(above));
        shadow += std::min(1 - room / height, 1.0f);
    }
    return 1 - shadow / 4 * 0.8f;
}

vec3 Surface::Washed(vec3 color, vec3 p) const {
    for (const Form& wash : washes) {
        // Cover is 1 from half the softness inside the wash, 0.5 on its edge, and 0 from half the
        // softness outside. Later washes go over earlier ones.
        const float cover = 1 - glm::smoothstep(-wash.softness / 2, wash.softness / 2, wash.Distance(p));
        if (cover > 0) color = glm::mix(color, wash.FinishAt(p)->ColorAt(p.y), cover);
    }
    return color;
}

std::vector<Engine::MeshVertex> Surface::Corners() const {
    std::vector<Engine::MeshVertex> corners;
    std::vector<float> openness;
    // Openness is worked out once for each point, but colour and normal for each corner, as
    // triangles that meet at a point may differ in finish or lie across a crease.
    for (const vec3& p : skin.points) openness.push_back(Openness(p, form.Normal(p, cell / 4)));
    const std::vector<vec3> normals = CornerNormals();
    // CornerNormals returns three normals for each triangle, in the order of the loops below.
    auto normal = normals.begin();
    for (const Skin::Triangle& triangle : skin.triangles) {
        const Finish& finish = finishes[triangle.region];
        for (const uint32_t point : triangle.corners) {
            const vec3 p = skin.points[point];
            const vec3 color = Washed(finish.ColorAt(p.y), p);
            corners.push_back({.position = p,
                               .normal = *normal++,
                               .color = {ToByte(color.r), ToByte(color.g), ToByte(color.b)},
                               .occlusion = ToByte(openness[point]),
                               .gloss = ToByte(finish.gloss),
                               .paint = ToByte(finish.tint),
                               .glow = ToByte(finish.glow)});
        }
    }
    return corners;
}

}  // namespace Brennik::Shapes
