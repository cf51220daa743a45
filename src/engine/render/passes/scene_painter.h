#pragma once

#include <map>
#include <memory>
#include <span>

#include "engine/render/gpu/draw_state.h"
#include "engine/render/gpu/geometry.h"
#include "engine/render/gpu/shader.h"
#include "engine/render/mesh.h"
#include "engine/render/passes/draw_list.h"
#include "engine/render/passes/shadow_map.h"
#include "engine/render/render_settings.h"

namespace Brennik::Engine {

class Camera;
class Light;
class RenderTexture;
class Sky;

/// Draws what a camera sees: shadows, then solid meshes, the sky in what is left, and the translucent from far to near.
class ScenePainter {
public:
    ScenePainter();

    void Paint(const Camera& camera, RenderTexture& surface, const RenderSettings& settings);
    /// Stretches a picture over the bound surface and softens its jagged edges, for a fraction of what samples cost.
    void PaintSmoothed(const GpuTexture& picture);

private:
    /// What the mesh shader is compiled for.
    struct Variant {
        bool depthOnly = false;
        bool glossy = false;
        int shadowTaps = 0;

        auto operator<=>(const Variant&) const = default;
    };
    struct Instance {
        Vec4 rows[3];
        Vec4 tint;
        Vec4 paint;
    };
    /// A draw that a pass takes part in, and how finely.
    struct Choice {
        const MeshDraw* draw;
        Mesh::Detail detail;
    };
    using Batch = std::span<const Choice>;

    void Gather(const Camera& camera);
    void PaintShadows(ShadowQuality quality);
    void PaintSolids();
    void PaintSky();
    void PaintTranslucent();
    void PaintFlat(const FlatDraw& flat);

    /// With no more triangles than show where a pixel (or, for a shadow, a texel of its map) is that wide in the world.
    Choice Choose(const MeshDraw& draw, float pixelWidth, bool forShadow = false);
    float PixelWidthAt(const Bounds& bounds) const;
    /// Groups the chosen draws that can go in one call, the nearest groups first.
    std::vector<Batch> MakeBatches();
    void PaintDepth(Batch batch, const Mat4& viewProjection);
    void PaintShaded(Batch batch, DrawState state);
    void SetLighting(Shader& shader) const;
    void DrawInstances(Batch batch, DrawState state);
    Shader& Use(Variant variant);

    std::map<Variant, Shader> meshShaders;
    Shader skyShader;
    Shader flatShader;
    std::optional<Shader> smoothingShader;
    Geometry screenTriangle{Attribute{2}};
    Geometry flatGeometry{Attribute{3}, Attribute{2}, Attribute{4}};
    std::unique_ptr<ShadowMap> shadowMap;

    // Of the picture being painted:
    DrawList list;
    std::vector<Choice> chosen;
    std::vector<Instance> instances;
    const Light* light = nullptr;
    const Sky* sky = nullptr;
    int shadowTaps = 0;
    size_t trianglesSimplified = 0;
    float pixelWidth = 0;  // in the world, at a distance of 1
};

}  // namespace Brennik::Engine
