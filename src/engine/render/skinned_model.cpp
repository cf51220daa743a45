/*
 * Bends a mesh on the processor by dents and weighted bones, and finds the bent vertex nearest to
 * a point. The setters store their input and mark results as stale; WorldBounds and Submit then
 * have Bend redo the vertices if needed. NearestVertex avoids that full pass: SetSkin sorts the
 * vertices into patches and groups, and Pose puts a ball around wherever the current pose can take
 * each, so far ones are skipped. The flag bent tells whether the vertices are current, and the
 * counter posing does so for the balls. Const methods write these caches, so calls on one object
 * must not overlap.
 */
#include "engine/render/skinned_model.h"

#include <limits>

#include "engine/render/gpu/geometry.h"
#include "engine/render/passes/draw_list.h"

namespace Brennik::Engine {
namespace {

constexpr float CellsAlong = 32;  // the shape's longest side
constexpr int CellsInAGroup = 4;  // along each side
constexpr size_t MostInAPatch = 16;
constexpr float Infinity = std::numeric_limits<float>::infinity();

/// The way from the dent's centre in radii, and how far inside the dent that is: 1 at its centre, 0 from its rim on.
float Inside(Vec3 position, const Dent& dent, Vec3& offset) {
    offset = (position - dent.center) / dent.radius;
    return 1 - SquaredLength(offset);
}

// The push fades as the square of `inside`: halfway to the rim that is 0.75, so the vertex moves
// by 0.5625 of the push. The slope is the gradient of this factor, and the normal is turned by the
// cofactors of the bend's derivative, which keeps it square to the dented surface. Several dents
// act in turn, each on the position that the one before it left.
void Press(MeshVertex& vertex, const Dent& dent) {
    Vec3 offset;
    const float inside = Inside(vertex.position, dent, offset);
    if (inside <= 0) return;
    const Vec3 slope = offset * (-4 * inside / dent.radius);
    vertex.position += dent.push * inside * inside;
    vertex.normal =
        Normalized(vertex.normal * (1 + glm::dot(slope, dent.push)) - slope * glm::dot(vertex.normal, dent.push));

    // Measured from where the vertex was before the push: 0 at stainRadius and 1 at 70% of it, so
    // with a radius of 10, a distance of 8.5 gives a half. Vertices outside the dent have already
    // returned, so a stain ends at the dent's rim even if its own radius is larger.
    const float rim = InverseLerp(dent.stainRadius, dent.stainRadius * 0.7f, glm::length(offset) * dent.radius);
    const auto stain = [&](uint8_t& byte, float value) {
        byte = uint8_t(Lerp(float(byte), value * 255, rim * dent.stain.a));
    };
    for (int channel = 0; channel < 3; ++channel) stain(vertex.color[channel], dent.stain.Rgb()[channel]);
    stain(vertex.gloss, 1);
    // The mesh shader lays paint and tint over a vertex by this share, so lowering it lets the
    // stain keep its own colour.
    stain(vertex.paint, 0);
}

/// Where `Press` moves a vertex to, to the last bit, with the dents that may reach it.
Vec3 Pressed(Vec3 position, std::span<const Dent> dents, std::span<const uint32_t> reaching) {
    for (const uint32_t index : reaching) {
        Vec3 offset;
        const float inside = Inside(position, dents[index], offset);
        // The arithmetic and the order of the dents must stay the same as in `Press`, or
        // NearestVertex could answer differently before and after a bend.
        if (inside > 0) position += dents[index].push * inside * inside;
    }
    return position;
}

/// The most that the linear part of the matrix lengthens any vector by.
float Stretch(const Mat4& matrix) {
    const Mat3 linear(matrix);
    // Scales of 1, 2 and 3 along the axes give a diagonal of 1, 4 and 9, and so exactly 3. With
    // shear the result may exceed the true stretch, which only makes the balls in Pose larger.
    const Mat3 square = glm::transpose(linear) * linear;
    float largest = 0;  // an eigenvalue of the square lies within a row's sum of its diagonal
    for (int row = 0; row < 3; ++row) {
        largest = std::max(largest, std::abs(square[0][row]) + std::abs(square[1][row]) + std::abs(square[2][row]));
    }
    return std::sqrt(largest);
}

}  // namespace

REGISTER(SkinnedModel)

SkinnedModel::SkinnedModel() = default;

SkinnedModel::~SkinnedModel() = default;

// Weights need a shape to be set already, as their number is checked against its vertices. A null
// skin turns the object back into a plain model.
void SkinnedModel::SetSkin(std::shared_ptr<const std::vector<SkinWeights>> weights) {
    if (weights && weights->size() != GetShape()->Data().vertices.size()) {
        throw std::invalid_argument("A skin needs one entry for each vertex of its shape");
    }
    skin = std::move(weights);
    // Remembered so that IsSkinned can tell when the shape has been swapped and the weights no
    // longer belong to it.
    skinnedShape = GetShape();
    geometry.reset();
    bent = false;
    bonesNeeded = 0;
    MakePatches();
    if (!skin) return;
    // Blend reads all four bones of an entry, even those with no weight, so the highest index
    // counts in any case: bone 11 calls for 12 matrices.
    for (const SkinWeights& entry : *skin)
        bonesNeeded = std::max<size_t>(bonesNeeded, std::ranges::max(entry.bones) + 1);
}

// The matrices lead straight from the shape's rest space to the world. With fewer than the skin
// needs, the object is drawn as a plain model.
void SkinnedModel::SetBones(std::span<const Mat4> transforms) {
    bones.assign(transforms.begin(), transforms.end());
    bent = false;
    ++posing;
}

// Dents are placed in the rest space of the shape, because they act before the bones do.
void SkinnedModel::SetDents(std::span<const Dent> value) {
    dents.assign(value.begin(), value.end());
    bent = false;
    ++posing;
}

// The same as the nearest of all bent vertices, the first of equals included, but it bends only those of the patches
// that may come as near.
size_t SkinnedModel::NearestVertex(Vec3 point) const {
    if (!IsSkinned()) return 0;
    // On the first search after a change, the shared list of dents starts afresh. The ranges that
    // point into it are stale by then, and Pose renews each before it is read.
    if (std::exchange(stretchesPosing, posing) != posing) {
        shownDents.clear();
        stretches.resize(bones.size());
        for (size_t bone = 0; bone < bones.size(); ++bone) stretches[bone] = Stretch(bones[bone]);
    }
    const auto byNearness = [&](std::vector<std::pair<float, uint32_t>>& order, size_t first, size_t count,
                                std::span<const Patch> all, std::span<Shown> shown) {
        order.clear();
        for (auto i = uint32_t(first); i < first + count; ++i) order.emplace_back(Pose(all[i], shown[i], point), i);
        std::ranges::sort(order);
    };
    float best = Infinity;
    size_t nearest = 0;
    // `best` is a squared distance and a bound is a plain one, hence the root. With a best of 4, a
    // patch bounded at 2.5 is passed over, but one at exactly 2 is still searched, as it may hold
    // an equal vertex with a lower index. A bound of 0 or less means that the point may lie within
    // the ball.
    const auto isOutOfReach = [&](float bound) { return bound > 0 && bound > std::sqrt(best); };
    byNearness(nearGroups, 0, groups.size(), groups, shownGroups);
    for (const auto& [groupBound, group] : nearGroups) {
        // The list is sorted by bound, so everything after this one is out of reach as well.
        if (isOutOfReach(groupBound)) break;
        byNearness(nearPatches, groups[group].firstPart, groups[group].partCount, patches, shownPatches);
        for (const auto& [bound, index] : nearPatches) {
            if (isOutOfReach(bound)) break;
            const Patch& patch = patches[index];
            for (size_t k = patch.first; k < patch.first + patch.count; ++k) {
                const size_t vertex = patchOrder[k];
                const float gap = SquaredLength(ShownPosition(vertex, shownPatches[index]) - point);
                // Patches are visited by nearness and not by index, so ties have to be settled
                // here for the lowest vertex to win.
                if (gap < best || (gap == best && vertex < nearest)) std::tie(best, nearest) = std::pair(gap, vertex);
            }
        }
    }
    return nearest;
}

Mat4 SkinnedModel::TransformAt(size_t vertex) const { return IsSkinned() ? Blend((*skin)[vertex]) : object->Matrix(); }

// The weights are used as they come, without being scaled to add up to 1. The caller must have
// checked IsSkinned, which guarantees that every bone index is in range.
Mat4 SkinnedModel::Blend(const SkinWeights& entry) const {
    Mat4 blend = bones[entry.bones[0]] * entry.weights[0];
    for (int k = 1; k < 4; ++k) blend += bones[entry.bones[k]] * entry.weights[k];
    return blend;
}

std::optional<Bounds> SkinnedModel::WorldBounds() const {
    if (!IsSkinned()) return Model::WorldBounds();
    Bend();
    return bounds;
}

void SkinnedModel::Submit(DrawList& list) const {
    if (!IsSkinned()) return Model::Submit(list);
    // Has to come before the upload: a fresh bend clears `uploaded`, and the vertices are then
    // sent once, however often the same pose is submitted.
    Bend();
    if (!geometry) {
        geometry = skinnedShape->Upload();
        detailed = false;
    }
    if (!std::exchange(uploaded, true)) geometry->SetVertices(vertices);
    // Tried again at each Submit until the shape has detailed indices to give.
    if (!detailed && !skinnedShape->DetailedIndices().empty()) {
        geometry->SetIndices(skinnedShape->DetailedIndices());
        detailed = true;
    }

    MeshDraw& draw = list.meshes.emplace_back(Describe());
    draw.geometry = geometry.get();
    draw.geometryHasDetails = detailed;
    // The bones have already taken the vertices to the world, so the object's own matrix must not
    // be applied again.
    draw.toWorld = Mat4(1);
    // Bone 0 speaks for the whole mesh, so the bones should all be mirrored or none of them.
    draw.mirrored = glm::determinant(Mat3(bones[0])) < 0;
}

bool SkinnedModel::IsSkinned() const {
    return bonesNeeded > 0 && bones.size() >= bonesNeeded && skinnedShape && skinnedShape == GetShape();
}

// On the processor: the shadow and the picture share the work, and no uniform limit caps the bones.
void SkinnedModel::Bend() const {
    if (std::exchange(bent, true)) return;
    // Starts from the rest shape each time, so dents and poses don't pile up.
    vertices = skinnedShape->Data().vertices;
    for (size_t i = 0; i < vertices.size(); ++i) {
        for (const Dent& dent : dents) Press(vertices[i], dent);
        const Mat4 blend = Blend((*skin)[i]);
        vertices[i].position = blend * Vec4(vertices[i].position, 1);
        // The 0 keeps the bones' translation out of the normal. Its length may change here, and
        // the mesh shader normalizes it.
        vertices[i].normal = blend * Vec4(vertices[i].normal, 0);
    }
    bounds = BoundsOf(vertices);
    uploaded = false;
}

// Patches are the vertices in the cells of a grid, and groups those in cells of a coarser one.
void SkinnedModel::MakePatches() {
    patches.clear();
    groups.clear();
    patchOrder.clear();
    patchBones.clear();
    ++posing;
    if (!skin) return;
    const std::vector<MeshVertex>& rest = skinnedShape->Data().vertices;
    const Bounds box = BoundsOf(rest);
    // The tiny minimum avoids a division by 0 when all vertices share one point.
    const float side = std::max({box.Size().x, box.Size().y, box.Size().z, 1e-6f}) / CellsAlong;
    const auto cell = [&](Vec3 position, int cellSide) {
        // Ten bits for each axis, hence the limit of 1023: cell (1, 2, 3) becomes 1048576 + 2048 +
        // 3. Distinct cells get distinct keys.
        const glm::ivec3 place = glm::clamp(glm::ivec3((position - box.Min()) / (side * float(cellSide))), 0, 1023);
        return (uint64_t(place.x) << 20) | (uint64_t(place.y) << 10) | uint64_t(place.z);
    };
    std::vector<std::tuple<uint64_t, uint64_t, uint32_t>> placed;
    for (uint32_t i = 0; i < rest.size(); ++i) {
        placed.emplace_back(cell(rest[i].position, CellsInAGroup), cell(rest[i].position, 1), i);
    }
    // Sorting by group, then cell, then vertex makes every group one run of patchOrder and every
    // patch a run within its group's, so a first index and a count describe either.
    std::ranges::sort(placed);
    for (const auto& [group, patch, vertex] : placed) patchOrder.push_back(vertex);

    for (size_t first = 0; first < placed.size();) {
        size_t end = first + 1;
        while (end < placed.size() && std::get<0>(placed[end]) == std::get<0>(placed[first])) ++end;
        Patch group = MakePatch(first, end - first);
        group.firstPart = patches.size();
        for (size_t part = first; part < end;) {
            size_t partEnd = part + 1;
            // A crowded cell is split: 40 vertices in it make patches of 16, 16 and 8.
            while (partEnd < end && partEnd - part < MostInAPatch &&
                   std::get<1>(placed[partEnd]) == std::get<1>(placed[part])) {
                ++partEnd;
            }
            patches.push_back(MakePatch(part, partEnd - part));
            part = partEnd;
        }
        group.partCount = patches.size() - group.firstPart;
        groups.push_back(group);
        first = end;
    }
    shownPatches.assign(patches.size(), {});
    shownGroups.assign(groups.size(), {});
}

// Needs at least one vertex, and patchOrder must be filled already. The bones go to the end of the
// shared patchBones, where they form one unbroken run for this patch.
SkinnedModel::Patch SkinnedModel::MakePatch(size_t first, size_t count) {
    const std::vector<MeshVertex>& rest = skinnedShape->Data().vertices;
    Patch patch{.first = first, .count = count, .firstBone = patchBones.size()};
    const std::span<const uint32_t> members = std::span(patchOrder).subspan(first, count);
    Bounds around = Bounds::FromCorners(rest[members[0]].position, rest[members[0]].position);
    for (const uint32_t vertex : members) {
        around.Encapsulate(rest[vertex].position);
        const SkinWeights& entry = (*skin)[vertex];
        for (int k = 0; k < 4; ++k) {
            if (entry.weights[k] != 0) patchBones.push_back(entry.bones[k]);
            // With a negative weight the blend can leave the space between the bones' images, and
            // the ball in Pose would no longer hold it.
            patch.isConvex = patch.isConvex && entry.weights[k] >= 0;
        }
    }
    patch.centre = around.center;
    for (const uint32_t vertex : members) {
        patch.radius = std::max(patch.radius, glm::distance(rest[vertex].position, patch.centre));
    }
    const auto own = patchBones.begin() + std::ptrdiff_t(patch.firstBone);
    // Only the tail added by this call is sorted and rid of repeats; the runs of earlier patches
    // stay where they are.
    std::sort(own, patchBones.end());
    patchBones.erase(std::unique(own, patchBones.end()), patchBones.end());
    patch.boneCount = patchBones.size() - patch.firstBone;
    return patch;
}

// A vertex is a weighted mean of its bones' images of its dented rest position, which lies within the patch's radius,
// grown by the push of each dent that may reach it. The weights add up to 1 only up to rounding, hence the margin.
float SkinnedModel::Pose(const Patch& patch, Shown& shown, Vec3 point) const {
    if (std::exchange(shown.posing, posing) != posing) {
        shown.firstDent = shownDents.size();
        float radius = patch.radius;
        for (uint32_t i = 0; i < dents.size(); ++i) {
            // The radius grows along the way because an earlier dent may push a vertex into a
            // later one. With a radius of 1, a dent of radius 2 counts up to a distance of 3.003,
            // and a push of length 0.5 makes the radius 1.5 for the dents after it.
            if (glm::distance(patch.centre, dents[i].center) <= (radius + dents[i].radius) * 1.001f) {
                radius += glm::length(dents[i].push);
                shownDents.push_back(i);
            }
        }
        shown.dentCount = shownDents.size() - shown.firstDent;
        const std::span<const uint16_t> own = std::span(patchBones).subspan(patch.firstBone, patch.boneCount);
        images.clear();
        shown.centre = Vec3(0);
        for (const uint16_t bone : own) {
            const Mat4& matrix = bones[bone];
            images.push_back(Mat3(matrix) * patch.centre + Vec3(matrix[3]));
            shown.centre += images.back();
        }
        shown.centre /= float(own.size());
        shown.reach = 0;
        for (size_t k = 0; k < own.size(); ++k) {
            // Each bone takes the patch into a ball around its image of the centre, and this one
            // ball holds them all, and so any mean of them. Two images 4 apart, with a radius of 1
            // and no stretch, give a reach of 2 + 1 = 3.
            shown.reach = std::max(shown.reach, glm::distance(images[k], shown.centre) + radius * stretches[own[k]]);
        }
        const Vec3 far = glm::abs(shown.centre);
        shown.reach += 1e-4f * (shown.reach + std::max({far.x, far.y, far.z})) + 1e-6f;
        // An infinite reach makes the bound minus infinity, so the patch is always searched and
        // never wrongly skipped.
        if (!patch.isConvex || own.empty()) shown.reach = Infinity;
    }
    const float bound = glm::distance(point, shown.centre) - shown.reach;
    // NaN would upset the sorting in NearestVertex; minus infinity puts such a patch first and has
    // it searched.
    return std::isnan(bound) ? -Infinity : bound;
}

Vec3 SkinnedModel::ShownPosition(size_t vertex, const Shown& patch) const {
    // After a bend the finished vertices are at hand; otherwise just this one is dented and
    // blended, by the same steps as in Bend.
    if (bent) return vertices[vertex].position;
    const std::span<const uint32_t> reaching = std::span(shownDents).subspan(patch.firstDent, patch.dentCount);
    const Vec3 position = Pressed(skinnedShape->Data().vertices[vertex].position, dents, reaching);
    return Vec3(Blend((*skin)[vertex]) * Vec4(position, 1));
}

}  // namespace Brennik::Engine
