#pragma once

#include "engine/core/math.h"
#include "engine/render/gpu/gpu_texture.h"

namespace Brennik::Engine {

/// The depth of the scene as the sun sees it.
class ShadowMap {
public:
    explicit ShadowMap(int side);
    ~ShadowMap();

    /// Clears the map and sends drawing there; it will cover a ball in the world.
    void Begin(Vec3 center, float radius, float nearPlane, Quat sunRotation);

    int Side() const { return texture.Size().x; }
    const GpuTexture& Gpu() const { return texture; }
    const Mat4& ViewProjection() const { return viewProjection; }
    /// From the world to the map's coordinates and the depth to compare with.
    Mat4 Lookup(float biasInTexels) const;
    /// The width of one of its pixels in the world.
    float TexelSize() const { return texelSize; }

private:
    GpuTexture texture;
    unsigned framebuffer = 0;
    Mat4 viewProjection{1};
    float texelSize = 0;
};

}  // namespace Brennik::Engine
