/*
 * Meshes the zero level of a distance field. Search narrows the grid down to blocks near the
 * surface, SampleBlock finds the cells with corners of both signs, and AddCell gives each of them
 * one point and records crossed grid edges. Quads wait until the search is over, because the four
 * cells around an edge may lie in different blocks. A Net serves for one Weave, which moves its
 * skin out.
 */
#include "shapes/surface_nets.h"

#include <bit>
#include <unordered_map>

namespace Brennik::Shapes {

using glm::ivec3, glm::vec3;

namespace {

/// Finds the surface by halving space, and samples only the small blocks of cells that it may cross.
class Net {
public:
    Net(const Form& form, float cell) : form(form), cell(cell) {
        // Truncating and adding 4 leaves a margin of 1.5 to 2 cells at each end: a size of 1 with
        // cells of 0.3 gives 7 cells, which reach 0.55 beyond the form.
        cells = ivec3(form.extent.Size() / cell) + 4;
        origin = (form.extent.low + form.extent.high - vec3(cells) * cell) / 2.0f;
    }

    Skin Weave() {
        const auto longest = static_cast<unsigned>(std::max({cells.x, cells.y, cells.z}));
        // Starts from a power of two so that halving ends exactly at `block`: 37 cells give 64,
        // 32, 16, 8 and 4.
        Search(ivec3(0), static_cast<int>(std::bit_ceil(longest)));
        for (const Crossing& crossing : crossings) AddQuad(crossing);
        return std::move(skin);
    }

private:
    static constexpr int block = 4;

    /// A grid edge that passes through the surface.
    struct Crossing {
        ivec3 start;
        int axis;
        bool startsInside;
    };

    // Bits 0, 1 and 2 stand for x, y and z: corner 5 is (1, 0, 1).
    static ivec3 CornerOffset(int corner) { return {corner & 1, corner >> 1 & 1, corner >> 2}; }
    static int64_t Key(ivec3 at) { return (int64_t{at.x} << 42) + (int64_t{at.y} << 21) + at.z; }
    vec3 PositionOf(vec3 at) const { return origin + at * cell; }

    void Search(ivec3 low, int size) {
        if (glm::any(glm::greaterThanEqual(low, cells))) return;
        // A little more than half the diagonal, since an ellipsoid's distance is only an estimate.
        const float reach = static_cast<float>(size) * cell * 1.05f;
        if (std::abs(form.Distance(PositionOf(low + size / 2))) > reach) return;
        if (size <= block) return SampleBlock(low);
        for (int corner = 0; corner < 8; ++corner) Search(low + CornerOffset(corner) * (size / 2), size / 2);
    }

    void SampleBlock(ivec3 low) {
        // Four cells need five samples. Neighbouring blocks sample their shared face again at the
        // same positions, so they agree on its signs.
        float samples[block + 1][block + 1][block + 1];
        for (int x = 0; x <= block; ++x)
            for (int y = 0; y <= block; ++y)
                for (int z = 0; z <= block; ++z) samples[x][y][z] = form.Distance(PositionOf(low + ivec3(x, y, z)));
        for (int index = 0; index < block * block * block; ++index) {
            const ivec3 at(index % block, index / block % block, index / (block * block));
            std::array<float, 8> corners;
            int inside = 0;
            for (int corner = 0; corner < 8; ++corner) {
                const ivec3 sample = at + CornerOffset(corner);
                corners[corner] = samples[sample.x][sample.y][sample.z];
                inside += corners[corner] < 0;
            }
            if (inside % 8 != 0) AddCell(low + at, corners);
        }
    }

    void AddCell(ivec3 at, const std::array<float, 8>& corners) {
        glm::vec4 sum(0);
        for (int corner = 0; corner < 8; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                // If the corner already has this bit, both ends are the same sample and the sign
                // test skips it. So each of the cell's 12 edges is met once.
                const float from = corners[corner], to = corners[corner | 1 << axis];
                if ((from < 0) == (to < 0)) continue;
                vec3 zero = CornerOffset(corner);
                // Where a straight line between the samples reaches 0: -1 and 3 give 0.25. The
                // signs differ, so the divisor is not 0.
                zero[axis] = from / (from - to);
                sum += glm::vec4(zero, 1);
                // Four cells share a grid edge. Only the one whose corner 0 starts it records it,
                // which gives one quad and not four.
                if (corner == 0) crossings.push_back({at, axis, from < 0});
            }
        }
        pointOfCell[Key(at)] = static_cast<uint32_t>(skin.points.size());
        skin.points.push_back(form.Project(PositionOf(vec3(at) + vec3(sum) / sum.w), cell / 2));
    }

    void AddQuad(const Crossing& crossing) {
        ivec3 u(0), v(0);
        u[(crossing.axis + 1) % 3] = v[(crossing.axis + 2) % 3] = 1;
        // The quad runs counter-clockwise as seen from outside. An edge that starts outside meets
        // a surface facing the other way, so its order is reversed.
        if (!crossing.startsInside) std::swap(u, v);
        std::array<uint32_t, 4> quad;
        auto next = quad.begin();
        for (const ivec3& back : {u + v, v, ivec3(0), u}) {
            const auto found = pointOfCell.find(Key(crossing.start - back));
            if (found == pointOfCell.end()) return;
            *next++ = found->second;
        }
        const auto span = [&](int from) { return glm::distance(skin.points[quad[from]], skin.points[quad[from + 2]]); };
        // Turning the quad by one corner keeps its winding and puts the cut on the shorter
        // diagonal.
        if (span(1) < span(0)) quad = {quad[1], quad[2], quad[3], quad[0]};
        skin.triangles.push_back({{quad[0], quad[1], quad[2]}});
        skin.triangles.push_back({{quad[0], quad[2], quad[3]}});
    }

    const Form& form;
    float cell;
    ivec3 cells;
    vec3 origin;
    Skin skin;
    std::vector<Crossing> crossings;
    std::unordered_map<int64_t, uint32_t> pointOfCell;
};

}  // namespace

Skin SurfaceNets(const Form& form, float cell) { return Net(form, cell).Weave(); }

}  // namespace Brennik::Shapes
