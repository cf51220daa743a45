#pragma once

#include "engine/render/model.h"

namespace Brennik::Engine {

/// The bones that one vertex follows. The weights add up to 1.
struct SkinWeights {
    std::array<uint16_t, 4> bones{};
    std::array<float, 4> weights{};
};

/// A hollow pressed into a shape, in the shape's own space. It folds over when deeper than 0.65 of its radius.
struct Dent {
    Vec3 center;
    Vec3 push;
    float radius = 0;
    Color stain = Color::Clear;
    float stainRadius = 0;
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
    /// Pressed into the shape before the bones bend it.
    void SetDents(std::span<const Dent> value);

    /// The vertex that is now shown nearest to that point of the world.
    size_t NearestVertex(Vec3 point) const;
    /// What takes the shape around that vertex to the world.
    Mat4 TransformAt(size_t vertex) const;

    std::optional<Bounds> WorldBounds() const override;
    void Submit(DrawList& list) const override;

private:
    bool IsSkinned() const;
    Mat4 Blend(const SkinWeights& entry) const;
    void Bend() const;

    std::shared_ptr<const std::vector<SkinWeights>> skin;
    Ref<Mesh> skinnedShape;
    size_t bonesNeeded = 0;
    std::vector<Mat4> bones;
    std::vector<Dent> dents;

    mutable std::vector<MeshVertex> vertices;
    mutable Bounds bounds;
    mutable std::unique_ptr<Geometry> geometry;
    mutable bool bent = false;
    mutable bool uploaded = false;
    mutable bool detailed = false;  // the geometry holds the coarser versions of the shape

    REFLECT(SkinnedModel, Model)
};

}  // namespace Brennik::Engine
