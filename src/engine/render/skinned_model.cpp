#include "engine/render/skinned_model.h"

#include "engine/render/gpu/geometry.h"
#include "engine/render/passes/draw_list.h"

namespace Brennik::Engine {
namespace {

void Press(MeshVertex& vertex, const Dent& dent) {
    const Vec3 offset = (vertex.position - dent.center) / dent.radius;
    const float inside = 1 - SquaredLength(offset);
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
    if (!skin) return;
    for (const SkinWeights& entry : *skin)
        bonesNeeded = std::max<size_t>(bonesNeeded, std::ranges::max(entry.bones) + 1);
}

void SkinnedModel::SetBones(std::span<const Mat4> transforms) {
    bones.assign(transforms.begin(), transforms.end());
    bent = false;
}

void SkinnedModel::SetDents(std::span<const Dent> value) {
    dents.assign(value.begin(), value.end());
    bent = false;
}

size_t SkinnedModel::NearestVertex(Vec3 point) const {
    if (!IsSkinned()) return 0;
    Bend();
    const auto gap = [point](const MeshVertex& vertex) { return SquaredLength(vertex.position - point); };
    return std::ranges::min_element(vertices, {}, gap) - vertices.begin();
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

}  // namespace Brennik::Engine
