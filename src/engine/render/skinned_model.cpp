#include "engine/render/skinned_model.h"

#include <limits>

#include "engine/render/gpu/geometry.h"
#include "engine/render/passes/draw_list.h"

namespace Brennik::Engine {
namespace {

constexpr size_t PatchSize = 32;
constexpr float Infinity = std::numeric_limits<float>::infinity();

/// The way from the dent's centre in radii, and how far inside the dent that is: 1 at its centre, 0 from its rim on.
float Inside(Vec3 position, const Dent& dent, Vec3& offset) {
    offset = (position - dent.center) / dent.radius;
    return 1 - SquaredLength(offset);
}

void Press(MeshVertex& vertex, const Dent& dent) {
    Vec3 offset;
    const float inside = Inside(vertex.position, dent, offset);
    if (inside <= 0) return;
    const Vec3 slope = offset * (-4 * inside / dent.radius);
    vertex.position += dent.push * inside * inside;
    vertex.normal =
        Normalized(vertex.normal * (1 + glm::dot(slope, dent.push)) - slope * glm::dot(vertex.normal, dent.push));

    const float rim = InverseLerp(dent.stainRadius, dent.stainRadius * 0.7f, glm::length(offset) * dent.radius);
    const auto stain = [&](uint8_t& byte, float value) {
        byte = uint8_t(Lerp(float(byte), value * 255, rim * dent.stain.a));
    };
    for (int channel = 0; channel < 3; ++channel) stain(vertex.color[channel], dent.stain.Rgb()[channel]);
    stain(vertex.gloss, 1);
    stain(vertex.paint, 0);
}

/// Where `Press` moves a vertex to, to the last bit.
Vec3 Pressed(Vec3 position, std::span<const Dent> dents) {
    for (const Dent& dent : dents) {
        Vec3 offset;
        const float inside = Inside(position, dent, offset);
        if (inside > 0) position += dent.push * inside * inside;
    }
    return position;
}

/// The most that the linear part of the matrix lengthens any vector by.
float Stretch(const Mat4& matrix) {
    const Mat3 linear(matrix);
    const Mat3 square = glm::transpose(linear) * linear;
    float largest = 0;  // an eigenvalue of the square lies within a row's sum of its diagonal
    for (int row = 0; row < 3; ++row) {
        largest = std::max(largest, std::abs(square[0][row]) + std::abs(square[1][row]) + std::abs(square[2][row]));
    }
    return std::sqrt(largest);
}

/// Interleaves the bits of the three numbers, each below 1024: nearby points mostly get nearby codes.
uint32_t ZOrder(glm::uvec3 cell) {
    uint32_t code = 0;
    for (int bit = 9; bit >= 0; --bit) {
        for (int axis = 0; axis < 3; ++axis) code = code << 1 | (cell[axis] >> bit & 1);
    }
    return code;
}

}  // namespace

REGISTER(SkinnedModel)

SkinnedModel::SkinnedModel() = default;

SkinnedModel::~SkinnedModel() = default;

void SkinnedModel::SetSkin(std::shared_ptr<const std::vector<SkinWeights>> weights) {
    if (weights && weights->size() != GetShape()->Data().vertices.size()) {
        throw std::invalid_argument("A skin needs one entry for each vertex of its shape");
    }
    skin = std::move(weights);
    skinnedShape = GetShape();
    geometry.reset();
    bent = false;
    bonesNeeded = 0;
    MakePatches();
    if (!skin) return;
    for (const SkinWeights& entry : *skin)
        bonesNeeded = std::max<size_t>(bonesNeeded, std::ranges::max(entry.bones) + 1);
}

void SkinnedModel::SetBones(std::span<const Mat4> transforms) {
    bones.assign(transforms.begin(), transforms.end());
    bent = false;
    patchesPosed = false;
}

void SkinnedModel::SetDents(std::span<const Dent> value) {
    dents.assign(value.begin(), value.end());
    bent = false;
    patchesPosed = false;
}

// The same as the nearest of all bent vertices, the first of equals included, but it bends only those of the patches
// that may come as near.
size_t SkinnedModel::NearestVertex(Vec3 point) const {
    if (!IsSkinned()) return 0;
    PosePatches();
    nearness.clear();
    for (uint32_t i = 0; i < patches.size(); ++i) {
        const float bound = glm::length(point - Vec3(shownPatches[i])) - shownPatches[i].w;
        nearness.emplace_back(std::isnan(bound) ? -Infinity : bound, i);
    }
    std::ranges::sort(nearness);
    float best = Infinity;
    size_t nearest = 0;
    for (const auto& [bound, index] : nearness) {
        if (bound > 0 && bound > std::sqrt(best)) break;
        const Patch& patch = patches[index];
        for (size_t k = patch.first; k < patch.first + patch.count; ++k) {
            const size_t vertex = patchOrder[k];
            const float gap = SquaredLength(ShownPosition(vertex) - point);
            if (gap < best || (gap == best && vertex < nearest)) std::tie(best, nearest) = std::pair(gap, vertex);
        }
    }
    return nearest;
}

Mat4 SkinnedModel::TransformAt(size_t vertex) const { return IsSkinned() ? Blend((*skin)[vertex]) : object->Matrix(); }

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
    Bend();
    if (!geometry) {
        geometry = skinnedShape->Upload();
        detailed = false;
    }
    if (!std::exchange(uploaded, true)) geometry->SetVertices(vertices);
    if (!detailed && !skinnedShape->DetailedIndices().empty()) {
        geometry->SetIndices(skinnedShape->DetailedIndices());
        detailed = true;
    }

    MeshDraw& draw = list.meshes.emplace_back(Describe());
    draw.geometry = geometry.get();
    draw.geometryHasDetails = detailed;
    draw.toWorld = Mat4(1);
    draw.mirrored = glm::determinant(Mat3(bones[0])) < 0;
}

bool SkinnedModel::IsSkinned() const {
    return bonesNeeded > 0 && bones.size() >= bonesNeeded && skinnedShape && skinnedShape == GetShape();
}

// On the processor: the shadow and the picture share the work, and no uniform limit caps the bones.
void SkinnedModel::Bend() const {
    if (std::exchange(bent, true)) return;
    vertices = skinnedShape->Data().vertices;
    for (size_t i = 0; i < vertices.size(); ++i) {
        for (const Dent& dent : dents) Press(vertices[i], dent);
        const Mat4 blend = Blend((*skin)[i]);
        vertices[i].position = blend * Vec4(vertices[i].position, 1);
        vertices[i].normal = blend * Vec4(vertices[i].normal, 0);
    }
    bounds = BoundsOf(vertices);
    uploaded = false;
}

void SkinnedModel::MakePatches() {
    patches.clear();
    patchOrder.clear();
    patchBones.clear();
    patchesPosed = false;
    if (!skin) return;
    const std::vector<MeshVertex>& rest = skinnedShape->Data().vertices;
    const Bounds box = BoundsOf(rest);
    std::vector<std::pair<uint32_t, uint32_t>> coded;
    for (uint32_t i = 0; i < rest.size(); ++i) {
        const Vec3 cell = (rest[i].position - box.Min()) / glm::max(box.Size(), Vec3(1e-6f)) * 1023.0f;
        coded.emplace_back(ZOrder(glm::uvec3(glm::clamp(cell, Vec3(0), Vec3(1023)))), i);
    }
    std::ranges::sort(coded);
    for (const auto& [code, vertex] : coded) patchOrder.push_back(vertex);

    for (size_t first = 0; first < patchOrder.size(); first += PatchSize) {
        Patch& patch = patches.emplace_back(Patch{
            .first = first, .count = std::min(PatchSize, patchOrder.size() - first), .firstBone = patchBones.size()});
        const std::span<const uint32_t> members = std::span(patchOrder).subspan(patch.first, patch.count);
        Bounds around = Bounds::FromCorners(rest[members[0]].position, rest[members[0]].position);
        for (const uint32_t vertex : members) {
            around.Encapsulate(rest[vertex].position);
            const SkinWeights& entry = (*skin)[vertex];
            for (int k = 0; k < 4; ++k) {
                if (entry.weights[k] != 0) patchBones.push_back(entry.bones[k]);
                patch.isConvex = patch.isConvex && entry.weights[k] >= 0;
            }
        }
        patch.centre = around.center;
        for (const uint32_t vertex : members) {
            patch.radius = std::max(patch.radius, glm::distance(rest[vertex].position, patch.centre));
        }
        const auto own = patchBones.begin() + std::ptrdiff_t(patch.firstBone);
        std::sort(own, patchBones.end());
        patchBones.erase(std::unique(own, patchBones.end()), patchBones.end());
        patch.boneCount = patchBones.size() - patch.firstBone;
    }
}

// A vertex is a weighted mean of its bones' images of its dented rest position, which lies within the patch's radius,
// grown by the push of each dent that may reach it. The weights add up to 1 only up to rounding, hence the margin.
void SkinnedModel::PosePatches() const {
    if (std::exchange(patchesPosed, true)) return;
    stretches.resize(bones.size());
    for (size_t bone = 0; bone < bones.size(); ++bone) stretches[bone] = Stretch(bones[bone]);
    shownPatches.clear();
    for (const Patch& patch : patches) {
        float radius = patch.radius;
        for (const Dent& dent : dents) {
            if (glm::distance(patch.centre, dent.center) <= (radius + dent.radius) * 1.001f) {
                radius += glm::length(dent.push);
            }
        }
        const std::span<const uint16_t> own = std::span(patchBones).subspan(patch.firstBone, patch.boneCount);
        Vec3 centre(0);
        for (const uint16_t bone : own) centre += Vec3(bones[bone] * Vec4(patch.centre, 1));
        centre /= float(own.size());
        float reach = 0;
        for (const uint16_t bone : own) {
            const Vec3 image(bones[bone] * Vec4(patch.centre, 1));
            reach = std::max(reach, glm::distance(image, centre) + radius * stretches[bone]);
        }
        const float margin =
            1e-4f * (reach + std::max({std::abs(centre.x), std::abs(centre.y), std::abs(centre.z)})) + 1e-6f;
        shownPatches.emplace_back(centre, patch.isConvex && !own.empty() ? reach + margin : Infinity);
    }
}

Vec3 SkinnedModel::ShownPosition(size_t vertex) const {
    if (bent) return vertices[vertex].position;
    const Vec3 position = Pressed(skinnedShape->Data().vertices[vertex].position, dents);
    return Vec3(Blend((*skin)[vertex]) * Vec4(position, 1));
}

}  // namespace Brennik::Engine
