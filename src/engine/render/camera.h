#pragma once

#include "engine/scene/component.h"

namespace Brennik::Engine {

class RenderTexture;
struct Viewpoint;

/// Looks along its object's z axis and draws what it sees to the screen or into a texture.
class Camera : public Component {
public:
    /// What lies behind the scene. `Sky` falls back on the colour; `Keep` draws over earlier cameras.
    NESTED_ENUMERATION(Background, Sky, Color, Keep)

    /// The enabled cameras in the order in which they draw.
    static std::vector<Ref<Camera>> All();
    /// The first enabled one that is marked as main; none when there is no such one.
    static Ref<Camera> Main();

    void OnEnable() override;
    void OnDisable() override;

    /// None sends the picture to the screen.
    void SetTarget(std::shared_ptr<RenderTexture> texture) { target = std::move(texture); }
    const std::shared_ptr<RenderTexture>& Target() const { return target; }
    Vec2 PixelSize() const;
    float Aspect() const { return PixelSize().x / PixelSize().y; }
    /// Half of what is seen at a distance.
    Vec2 HalfSizeAt(float distance) const;
    Viewpoint GetViewpoint() const;

    // The viewport runs from 0 to 1 and the screen in pixels, both from the bottom left. In either, z is the
    // distance in front of the camera.
    Vec3 WorldToViewport(Vec3 point) const;
    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 WorldToScreen(Vec3 point) const { return WorldToViewport(point) * Vec3(PixelSize(), 1); }
    Vec3 ScreenToWorld(Vec3 point) const { return ViewportToWorld(point / Vec3(PixelSize(), 1)); }
    /// Starts on the near plane.
    Ray ScreenToRay(Vec2 point) const;

    float fieldOfView = 35;  // vertical, in degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the height that is seen
    float nearClip = 0.3f;
    float farClip = 600;
    LayerMask layers = LayerMask::All();  // also picks its light and its sky
    int depth = 0;                        // higher draws later
    Background background = Background::Sky;
    Color backgroundColor = Color::FromBytes(43, 27, 77);
    bool main = true;  // never while it has a target

private:
    std::shared_ptr<RenderTexture> target;

    REFLECT(Camera, Component, fieldOfView, orthographic, orthographicSize, nearClip, farClip, layers, depth,
            background, backgroundColor, main)
};

}  // namespace Brennik::Engine
