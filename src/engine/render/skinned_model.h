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
    /// the patches that cannot come near enough, rather than bend the whole shape. Patches make up larger ones.
    struct Patch {
        size_t first = 0;  // in `patchOrder`
        size_t count = 0;
        size_t firstBone = 0;  // in `patchBones`
        size_t boneCount = 0;
        Vec3 centre;  // at rest
        float radius = 0;
        bool isConvex = true;  // every vertex lies among its bones' images: none of its weights is negative
        size_t firstPart = 0;  // of a group, in `patches`
        size_t partCount = 0;
    };
    /// Where a patch may now be shown: within `reach` of `centre`. Only the dents listed may reach its vertices.
    struct Shown {
        Vec3 centre;
        float reach = 0;
        size_t firstDent = 0;  // in `shownDents`
        size_t dentCount = 0;
        uint32_t posing = 0;  // as of which bones and dents
    };

    bool IsSkinned() const;
    Mat4 Blend(const SkinWeights& entry) const;
    void Bend() const;
    void MakePatches();
    Patch MakePatch(size_t first, size_t count);
    /// Poses the patch unless it is posed for these bones and dents. Gives how far from the point it may be shown.
    float Pose(const Patch& patch, Shown& shown, Vec3 point) const;
    Vec3 ShownPosition(size_t vertex, const Shown& patch) const;

    std::shared_ptr<const std::vector<SkinWeights>> skin;
    Ref<Mesh> skinnedShape;
    size_t bonesNeeded = 0;
    std::vector<Mat4> bones;
    std::vector<Dent> dents;

    std::vector<Patch> patches;  // the small ones, a run for each group
    std::vector<Patch> groups;
    std::vector<uint32_t> patchOrder;
    std::vector<uint16_t> patchBones;
    mutable std::vector<Shown> shownPatches;
    mutable std::vector<Shown> shownGroups;
    mutable std::vector<uint32_t> shownDents;
    mutable std::vector<float> stretches;  // of each bone, at most
    mutable std::vector<Vec3> images;      // of a patch's centre, by its bones
    mutable std::vector<std::pair<float, uint32_t>> nearGroups, nearPatches;
    mutable uint32_t posing = 1;  // grows with each change of the bones or the dents
    mutable uint32_t stretchesPosing = 0;

    mutable std::vector<MeshVertex> vertices;
    mutable Bounds bounds;
    mutable std::unique_ptr<Geometry> geometry;
    mutable bool bent = false;
    mutable bool uploaded = false;
    mutable bool detailed = false;  // the geometry holds the coarser versions of the shape

    REFLECT(SkinnedModel, Model)
};

}  // namespace Brennik::Engine
