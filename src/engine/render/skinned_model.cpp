#include "engine/render/skinned_model.h"

#include "engine/render/gpu/geometry.h"
#include "engine/render/passes/draw_list.h"

namespace Brennik::Engine {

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

std::optional<Bounds> SkinnedModel::WorldBounds() const {
    if (!IsSkinned()) return Model::WorldBounds();
    Bend();
    return bounds;
}

void SkinnedModel::Submit(DrawList& list) const {
    if (!IsSkinned()) return Model::Submit(list);
    Bend();
    if (!geometry) geometry = skinnedShape->Upload();
    if (!std::exchange(uploaded, true)) geometry->SetVertices(vertices);

    MeshDraw& draw = list.meshes.emplace_back(Describe());
    draw.geometry = geometry.get();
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
        const SkinWeights& entry = (*skin)[i];
        Mat4 blend = bones[entry.bones[0]] * entry.weights[0];
        for (int k = 1; k < 4; ++k) blend += bones[entry.bones[k]] * entry.weights[k];
        vertices[i].position = blend * Vec4(vertices[i].position, 1);
        vertices[i].normal = blend * Vec4(vertices[i].normal, 0);
    }
    bounds = BoundsOf(vertices);
    uploaded = false;
}

}  // namespace Brennik::Engine
