#pragma once

#include "engine/render/render_settings.h"
#include "engine/scene/component.h"

namespace Brennik::Engine {

/// The light of a picture. The defaults are a studio's, which serve where a scene has no `Light`.
struct Illumination {
    Color color{1.06f, 1.03f, 0.98f};        // of what faces the sun
    Color skyLight{0.72f, 0.7f, 0.86f};      // of shade that faces up
    Color groundLight{0.78f, 0.64f, 0.66f};  // of shade that faces down
};

/// The side of the shadow map: 512 pixels, and twice that with each step.
ENUMERATION(ShadowResolution, FromQuality, Low, Medium, High, VeryHigh)

constexpr ShadowResolution ShadowResolutionOf(ShadowQuality quality) {
    return quality == ShadowQuality::Soft ? ShadowResolution::High : ShadowResolution::Medium;
}

/// The sun, shining along its object's z axis. Shadows fall within `shadowRadius` of the object, so it belongs in the
/// middle of the action.
class Light : public Component, public Illumination {
public:
    /// The one enabled last on these layers, or null.
    static const Light* For(LayerMask layers);

    void OnEnable() override;
    void OnDisable() override;

    float shadowStrength = 0.9f;
    float shadowRadius = 16;
    ShadowQuality shadows = ShadowQuality::Soft;  // at the most: the quality level may allow less
    ShadowResolution shadowResolution = ShadowResolution::FromQuality;
    float shadowBias = 1.2f;       // in pixels of the shadow map, towards the sun...
    float shadowNormalBias = 1;    // ...and off the surface
    float shadowNearPlane = 0.1f;  // taken off the sun's end of the space in which things cast shadows

    REFLECT(Light, Component, color, skyLight, groundLight, shadowStrength, shadowRadius, shadows, shadowResolution,
            shadowBias, shadowNormalBias, shadowNearPlane)
};

/// A gradient behind everything, and the haze that fades distant things into its horizon.
class Sky : public Component {
public:
    /// The one enabled last on these layers, or null.
    static const Sky* For(LayerMask layers);

    void OnEnable() override;
    void OnDisable() override;

    Color zenith = Color::FromBytes(56, 168, 255);
    Color middle = Color::FromBytes(150, 220, 250);
    Color horizon = Color::FromBytes(255, 228, 200);
    std::optional<Color> below;  // the horizon's colour unless given
    float height = 16;           // degrees above the horizon at which the zenith's colour is reached
    float haze = 0.85f;          // its strength at `hazeEnd`
    float hazeStart = 16;
    float hazeEnd = 170;

    REFLECT(Sky, Component, zenith, middle, horizon, below, height, haze, hazeStart, hazeEnd)
};

}  // namespace Brennik::Engine
