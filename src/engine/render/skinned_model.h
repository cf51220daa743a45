#pragma once

#include "engine/render/model.h"

namespace Brennik::Engine {

/// The bones that one vertex follows. The weights add up to 1.
struct SkinWeights {
    std::array<uint16_t, 4> bones{};
    std::array<float, 4> weights{};
};

/// A model whose vertices follow a set of transforms. Until it has both skin and bones it is an ordinary model.
class SkinnedModel : public Model {
public:
    SkinnedModel();
    ~SkinnedModel() override;

    /// One entry for each vertex of the present shape; another shape is drawn unbent until it gets a skin too.
    void SetSkin(std::shared_ptr<const std::vector<SkinWeights>> weights);
    /// Each takes the shape at rest to the world. The vertices follow only once somebody looks.
    void SetBones(std::span<const Mat4> transforms);

    std::optional<Bounds> WorldBounds() const override;
    void Submit(DrawList& list) const override;

private:
    bool IsSkinned() const;
    void Bend() const;

    std::shared_ptr<const std::vector<SkinWeights>> skin;
    Ref<Mesh> skinnedShape;
    size_t bonesNeeded = 0;
    std::vector<Mat4> bones;

    mutable std::vector<MeshVertex> vertices;
    mutable Bounds bounds;
    mutable std::unique_ptr<Geometry> geometry;
    mutable bool bent = false;
    mutable bool uploaded = false;

    REFLECT(SkinnedModel, Model)
};

}  // namespace Brennik::Engine
