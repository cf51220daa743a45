/*
 * Holds the shading of the 3D picture as GLSL text: meshes, sky, flat textured geometry and a
 * filter for edges. The mesh pair is one source compiled several ways, with DEPTH_ONLY, GLOSSY and
 * SHADOW_TAPS deciding what work stays in. Its vertex stage works out one colour in sunlight and
 * one in shade, and its fragment stage blends the two by angle and shadow, then adds gloss and
 * haze. What a vertex stage puts out must match its fragment stage by name and type, and the
 * locations must match the geometry that feeds them. The strings carry no #version line, so it has
 * to go in front when they are compiled.
 */
#pragma once

#include <string_view>

/// The GLSL of the 3D picture. Colours stay in sRGB throughout: that keeps sweets saturated, makes a lit surface
/// show the colour that was typed for it, and spares the software renderer two conversions a pixel.
namespace Brennik::Engine::ShaderSources {

constexpr std::string_view MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;    // occlusion in alpha
layout(location = 3) in vec4 aSurface;  // gloss, paint, glow, height within the mesh
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iTint;
layout(location = 8) in vec4 iPaint;

uniform mat4 uViewProjection;
invariant gl_Position;

#ifndef DEPTH_ONLY
uniform mat4 uToShadow;
uniform float uShadowOffset;
uniform vec4 uMaterial;  // least gloss, least glow, hue sweep in radians, brightness of the mesh's main colour
uniform vec3 uEye;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec3 uSunLight;

out vec4 vLit;
out vec3 vShade;
out vec3 vNormal;
out vec3 vToEye;
out vec3 vShadow;
out vec2 vFinish;  // gloss, occlusion

vec3 TurnHue(vec3 color, float angle) {
    const vec3 grey = vec3(0.57735);
    return mix(grey * dot(grey, color), color, cos(angle)) + cross(grey, color) * sin(angle);
}

vec3 BaseColor() {
    float relative = dot(aColor.rgb, vec3(0.3, 0.5, 0.2)) / uMaterial.w;
    vec3 painted = mix(iPaint.rgb * min(relative, 1.0), vec3(1.0), clamp(relative - 1.0, 0.0, 0.7));
    vec3 color = mix(aColor.rgb, painted, iPaint.a);
    // Few materials turn the hue, and the others spare each vertex a sine and a cosine.
    if (uMaterial.z != 0.0) color = TurnHue(color, uMaterial.z * (1.0 - smoothstep(0.1, 0.75, aSurface.w)));
    return mix(aColor.rgb, clamp(color, 0.0, 1.0) * iTint.rgb, aSurface.y);
}
#endif

void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local));
    gl_Position = uViewProjection * vec4(world, 1.0);
#ifndef DEPTH_ONLY
    vec3 squaredScale = iRow0.xyz * iRow0.xyz + iRow1.xyz * iRow1.xyz + iRow2.xyz * iRow2.xyz;
    vec3 unscaled = aNormal / max(squaredScale, 1e-12);
    vNormal = normalize(vec3(dot(iRow0.xyz, unscaled), dot(iRow1.xyz, unscaled), dot(iRow2.xyz, unscaled)));
    vToEye = uEye - world;
    vShadow = (uToShadow * vec4(world + vNormal * uShadowOffset, 1.0)).xyz;

    // Shade and creases deepen a colour as well as darkening it, as light that has travelled through sugar does.
    vec3 base = BaseColor();
    vec3 hue = base / max(max(base.r, base.g), max(base.b, 0.01));
    float gloss = max(aSurface.x, uMaterial.x);
    float glow = max(aSurface.z, uMaterial.y);
    vec3 open = mix(hue * 0.3 + vec3(0.2, 0.15, 0.24), vec3(1.0), aColor.a);
    vec3 ambient = mix(uGroundLight, uSkyLight, vNormal.y * 0.5 + 0.5);
    vec3 shade = base * mix(vec3(1.0), hue, 0.22 + 0.3 * gloss) * ambient * open;
    vShade = mix(shade, base, glow);
    vLit = vec4(mix(max(base * uSunLight * sqrt(open), shade), base, glow), iTint.a);
    vFinish = vec2(gloss, aColor.a);
#endif
}
)";

// Shaded variants need SHADOW_TAPS defined: 0 is always lit, 1 takes one lookup and anything else
// averages four on a tilted cross. Shadows fade out over the outer 4% of the map, so its border
// doesn't show: at coordinate 0.98 the factor is 0.02 * 25 = 0.5, and outside the map all is lit.
// Haze eases in, so half its depth gives 0.75 of its strength. The colour leaves multiplied by
// alpha, and uCovers at 0 writes an alpha of 0 while keeping the colour, which makes a
// premultiplied blend add light.
constexpr std::string_view MeshFragment = R"(
#ifdef DEPTH_ONLY
void main() {}
#else
uniform vec3 uToSun;
uniform vec3 uViewUp;
uniform vec3 uHazeColor;
uniform vec3 uHaze;     // start, 1 / depth, strength
uniform vec2 uShadow;   // strength, filter radius
uniform float uCovers;  // 0 adds light
uniform sampler2DShadow uShadowMap;
uniform sampler2D uMatcap;

in vec4 vLit;
in vec3 vShade;
in vec3 vNormal;
in vec3 vToEye;
in vec3 vShadow;
in vec2 vFinish;
out vec4 oColor;

float Sunlight() {
#if SHADOW_TAPS == 0
    return 1.0;
#else
#if SHADOW_TAPS == 1
    float lit = texture(uShadowMap, vShadow);
#else
    vec3 a = vec3(uShadow.y, uShadow.y * 0.4, 0.0);
    vec3 b = vec3(-a.y, a.x, 0.0);
    float lit = 0.25 * (texture(uShadowMap, vShadow + a) + texture(uShadowMap, vShadow - a) +
                        texture(uShadowMap, vShadow + b) + texture(uShadowMap, vShadow - b));
#endif
    vec3 edge = abs(vShadow - 0.5);
    float inside = clamp((0.5 - max(max(edge.x, edge.y), edge.z)) * 25.0, 0.0, 1.0);
    return mix(1.0, lit, inside * uShadow.x);
#endif
}

void main() {
    vec3 normal = normalize(vNormal);
    float range = length(vToEye);
    vec3 toEye = vToEye / range;
    float gloss = vFinish.x;
    float sunlight = Sunlight();
    float diffuse = smoothstep(-0.2 - 0.15 * gloss, 0.8 + 0.25 * gloss, dot(normal, uToSun));
    vec3 color = mix(vShade, vLit.rgb, diffuse * sunlight);

#ifdef GLOSSY
    // The lookup's axes follow the ray, so that highlights stay round at the edge of a wide picture.
    vec3 right = normalize(cross(toEye, uViewUp));
    vec2 onBall = vec2(dot(normal, right), dot(normal, cross(right, toEye)));
    vec3 sheen = texture(uMatcap, onBall * 0.49 + 0.5).rgb * gloss;
    color = mix(color, vLit.rgb * (1.0 + 0.6 * vLit.rgb) + 0.07, sheen.g);
    color = mix(color, vLit.rgb * 0.55 + 0.55, sheen.b * vFinish.y);
    color = mix(color, vec3(1.0), sheen.r * vFinish.y * (0.5 + 0.5 * sunlight));
#endif

    // Haze lies low, so that peaks and clouds stand out of it.
    float depth = clamp((range - uHaze.x) * uHaze.y, 0.0, 1.0);
    float haze = depth * (2.0 - depth) * uHaze.z * (1.0 - 0.7 * smoothstep(0.0, 0.16, -toEye.y));
    oColor = vec4(mix(min(color, 1.0), uHazeColor, haze), uCovers) * vLit.a;
}
#endif
)";

// The ray is the difference of two points unprojected at the same corner; any two depths would
// give its direction. Setting z equal to w puts the sky at the farthest depth, so it fills only
// pixels that nothing nearer has taken. The depth test must let equal values pass, or the sky
// would fail against a buffer cleared to 1.
constexpr std::string_view SkyVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uToWorld;
out vec3 vRay;

void main() {
    vec4 nearPoint = uToWorld * vec4(aCorner, -1.0, 1.0);
    vec4 farPoint = uToWorld * vec4(aCorner, 0.9, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// uHeight scales the gradient and must not be 0: at 0.5, a unit ray with y of 0.5 reaches height 1
// and shows the pure zenith colour. The later mixes cover the earlier ones, so the order matters.
// The dither shifts each pixel by at most half a step of an 8-bit channel, which breaks up bands
// in the slow gradient.
constexpr std::string_view SkyFragment = R"(
uniform vec3 uHorizon;
uniform vec3 uMiddle;
uniform vec3 uZenith;
uniform vec3 uBelow;
uniform float uHeight;
in vec3 vRay;
out vec4 oColor;

void main() {
    float height = normalize(vRay).y / uHeight;
    vec3 color = mix(uHorizon, uMiddle, smoothstep(-0.05, 0.42, height));
    color = mix(color, uZenith, smoothstep(0.15, 1.0, height));
    color = mix(color, uBelow, smoothstep(0.0, 1.0, -height));
    float dither = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5;
    oColor = vec4(color + dither / 255.0, 1.0);
}
)";

// There is no matrix for an object here, so positions must already be in world space. The three
// inputs take 3, 2 and 4 numbers, in the same order as the attributes of ScenePainter's
// flatGeometry.
constexpr std::string_view FlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Neither light nor haze applies. Alpha is multiplied like the colours but not into them, so the
// blend state has to suit the form in which the texture and the vertex colours come.
constexpr std::string_view FlatFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;

void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

// Corners from -1 to 1 become 0 to 1 in vUv. A triangle larger than the surface works too: a
// corner at 3 gets 2, and clipping leaves just the part from 0 to 1.
constexpr std::string_view ScreenVertex = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vUv;

void main() {
    vUv = aCorner * 0.5 + 0.5;
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

// Blurs along edges, after the short form in Lottes, "FXAA" (2009). It judges by all three channels, because
// sweets often differ in hue and not in brightness.
constexpr std::string_view SmoothingFragment = R"(
uniform sampler2D uPicture;
uniform vec2 uPixel;
in vec2 vUv;
out vec4 oColor;

vec3 At(vec2 offset) { return textureLod(uPicture, vUv + offset * uPixel, 0.0).rgb; }

void main() {
    // Pixels are shaded in squares of four. Each reads the square's corner on its own side and has the other three
    // through the derivatives, which saves three lookups of six.
    vec2 parity = fract(gl_FragCoord.xy * 0.5) - 0.5;
    vec2 side = 0.5 * sign(parity * vec2(dFdx(parity.x), dFdy(parity.y)));
    vec3 corner = At(side);
    vec3 twist = dFdy(dFdx(corner));  // taken out, so that all four agree on the edge's direction
    vec3 dx = dFdx(corner) - side.y * twist;
    vec3 dy = dFdy(corner) - side.x * twist;
    vec3 strongest = dot(dx, dx) > dot(dy, dy) ? dx : dy;
    vec2 along = vec2(-dot(dy, strongest), dot(dx, strongest));
    float strength = length(along);
    along /= strength + 1e-6;
    along *= min(0.42 / (min(abs(along.x), abs(along.y)) + 0.1), 1.5) * smoothstep(0.004, 0.03, strength);
    oColor = vec4((At(along) + At(-along)) * 0.5, 1.0);
}
)";

}  // namespace Brennik::Engine::ShaderSources
