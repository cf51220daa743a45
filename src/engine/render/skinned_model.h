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
    /// Vertices close together at rest, and the bones that move them. A search for the nearest vertex passes over
    /// the patches that cannot come near enough, rather than bend the whole shape.
    struct Patch {
        size_t first = 0;  // in `patchOrder`
        size_t count = 0;
        size_t firstBone = 0;  // in `patchBones`
        size_t boneCount = 0;
        Vec3 centre;  // at rest
        float radius = 0;
        bool isConvex = true;  // every vertex lies among its bones' images: its weights are none negative
    };

    bool IsSkinned() const;
    Mat4 Blend(const SkinWeights& entry) const;
    void Bend() const;
    void MakePatches();
    /// Where each patch may now be shown, around how far from it.
    void PosePatches() const;
    Vec3 ShownPosition(size_t vertex) const;

    std::shared_ptr<const std::vector<SkinWeights>> skin;
    Ref<Mesh> skinnedShape;
    size_t bonesNeeded = 0;
    std::vector<Mat4> bones;
    std::vector<Dent> dents;

    std::vector<Patch> patches;
    std::vector<uint32_t> patchOrder;
    std::vector<uint16_t> patchBones;
    mutable std::vector<Vec4> shownPatches;  // a centre, and a radius that holds the patch
    mutable std::vector<float> stretches;    // of each bone, at most
    mutable std::vector<std::pair<float, uint32_t>> nearness;
    mutable bool patchesPosed = false;

    mutable std::vector<MeshVertex> vertices;
    mutable Bounds bounds;
    mutable std::unique_ptr<Geometry> geometry;
    mutable bool bent = false;
    mutable bool uploaded = false;
    mutable bool detailed = false;  // the geometry holds the coarser versions of the shape

    REFLECT(SkinnedModel, Model)
};

}  // namespace Brennik::Engine
