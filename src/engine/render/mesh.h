#pragma once

#include "engine/render/gpu/gpu_cache.h"
#include "engine/render/mesh_data.h"
#include "engine/scene/asset.h"

namespace Brennik::Engine {

class Geometry;

/// A baked shape. Content names it as under `content/shapes/`: "props/sign_board".
class Mesh : public Asset {
public:
    explicit Mesh(MeshData data);
    ~Mesh() override;

    static std::unique_ptr<Mesh> LoadBaked(const std::string& path);

    /// A baked shape keeps its triangles in memory only once somebody has asked for them here.
    const MeshData& Data() const;
    const Bounds& LocalBounds() const { return bounds; }
    /// The colour that covers most of what can be painted.
    Color MainColor() const { return mainColor; }
    bool HasGloss() const { return hasGloss; }

    /// A run of indices in `Gpu()`.
    struct Detail {
        size_t first = 0;
        size_t count = 0;

        auto operator<=>(const Detail&) const = default;
    };

    Geometry& Gpu() const;
    /// Makes the coarser versions unless they are there. Gives the number of triangles that it had to go through.
    size_t MakeDetails() const;
    /// The fewest triangles that stay within that distance of the true surface: all of them before `MakeDetails`.
    Detail DetailFor(float tolerance) const;
    /// A copy on the graphics card whose vertices may be replaced.
    std::unique_ptr<Geometry> Upload() const;
    /// The indices of the whole and of its coarser versions, laid out as in `Gpu()`, for such a copy. Empty until
    /// `MakeDetails` has made them, and for a mesh that doesn't keep its triangles in memory.
    std::span<const uint32_t> DetailedIndices() const { return detailedIndices; }

private:
    void LoadData() const;
    void DropUnwantedData() const;

    mutable MeshData data;
    mutable bool keepsData = true;
    std::string file;  // from which `data` can be read again; none for a shape made in code
    size_t gpuBytes;
    Bounds bounds;
    Color mainColor;
    bool hasGloss = false;
    mutable GpuCached<Geometry> geometry;
    mutable std::vector<std::pair<float, Detail>> details;  // by their error, the finest first
    mutable std::vector<uint32_t> detailedIndices;
};

Bounds BoundsOf(const std::vector<MeshVertex>& vertices);

}  // namespace Brennik::Engine
