/*
 * Draws the built-in pictures from formulas when they are first wanted and keeps each as a GPU
 * texture. TextureOf looks the stamp up and, on a miss, has PaintImage call Paint for each pixel,
 * with the place rescaled from 0 to 1 into -1 to 1; the bytes are then premultiplied and uploaded.
 * Outlined shapes are signed distances, negative inside, which Inside turns into a soft edge. The
 * reset hook empties the map, so a reference from TextureOf must not be held across that phase.
 */
#include "engine/render/stamps.h"

#include <map>

#include "engine/render/gpu/gpu_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

// Pixels along each edge. Inside scales by it, so an edge fades over 3 / 128, which is one and a
// half pixels of 2 / 128 each.
constexpr int Side = 128;

// Each stamp is drawn over -1 to 1 on both axes, in white or grey, for a colour to multiply.

/// Coverage from a signed distance.
float Inside(float distance) { return glm::clamp(0.5f - distance * Side / 3, 0.0f, 1.0f); }

Vec4 Grey(float brightness, float alpha) { return {Vec3(brightness), alpha}; }

// Signed distance to a box whose `half` includes the rounding: it is shrunk by `radius`, then
// grown again. With half (0.5, 0.92) and radius 0.16, the place (0.5, 0) gives q.x = 0.16 and so
// distance 0.
float RoundBox(Vec2 p, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Folds the plane into half of one point, from its tip at angle 0 to the notch at `sector`, so one
// edge serves for all. With 5 points a sector is 36 degrees, and a place at 80 degrees folds to 8.
float StarDistance(Vec2 p, int points, float outer, float inner) {
    const float sector = Pi / static_cast<float>(points);
    const float angle = std::abs(glm::mod(std::atan2(p.x, p.y) + sector, 2 * sector) - sector);
    const Vec2 fromTip = glm::length(p) * Vec2(std::sin(angle), std::cos(angle)) - Vec2(0, outer);
    const Vec2 edge = inner * Vec2(std::sin(sector), std::cos(sector)) - Vec2(0, outer);
    // Held to the edge's two ends, so that beyond a tip the distance is to the tip itself.
    // Subtracting from the result then rounds the tips.
    const float along = glm::clamp(glm::dot(fromTip, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    return std::copysign(glm::length(fromTip - edge * along), edge.x * fromTip.y - edge.y * fromTip.x);
}

/// A cartoon cloud: overlapping balls, each shaded at its lower edge.
Vec4 Puff(Vec2 p) {
    // Centre and radius. Later balls cover earlier ones, so the order shows.
    constexpr Vec3 balls[] = {{0.05f, 0.42f, 0.5f},   {-0.48f, 0.15f, 0.46f},  {0.52f, 0.1f, 0.43f},
                              {0.28f, -0.42f, 0.45f}, {-0.28f, -0.42f, 0.42f}, {0, 0, 0.55f}};
    Vec4 result = Grey(0.85f, 0);
    for (const Vec3& ball : balls) {
        const Vec2 local = (p - Vec2(ball)) / ball.z;
        // Times the radius again, to give a distance in picture units: small and large balls get
        // equally soft edges.
        const float cover = Inside((glm::length(local) - 1) * ball.z);
        const float shade = glm::smoothstep(0.75f, 1.35f, glm::length(local - Vec2(-0.2f, 0.3f)));
        result = Grey(glm::mix(result.r, 1 - 0.15f * shade, cover), std::max(result.a, cover));
    }
    return result;
}

Vec4 Paint(Stamp stamp, Vec2 p) {
    const float radius = glm::length(p);
    // Held at 0 outside the unit circle. In a corner it would be -1, which the even power in Spark
    // would turn into 1.
    const float falloff = std::max(1 - radius * radius, 0.0f);
    switch (stamp) {
        case Stamp::Disc: return Grey(1, Inside(radius - 0.95f));
        case Stamp::Glow: return Grey(1, falloff * falloff * falloff);
        case Stamp::Ring: return Grey(1, Inside(std::abs(radius - 0.87f) - 0.08f));
        case Stamp::Star: {
            // Growing the star by 0.13 rounds its tips and brings them out to 0.95, as far as the
            // disc.
            const float distance = StarDistance(p, 5, 0.82f, 0.42f) - 0.13f;
            return Grey(glm::mix(0.84f, 1.0f, Inside(distance + 0.11f)), Inside(distance));
        }
        case Stamp::Spark: {
            // Powers below 1 pull the outline in between the axes: it ends near 0.97 along an axis
            // but near (0.3, 0.3) on the diagonal.
            const float pinched = std::pow(std::abs(p.x), 0.6f) + std::pow(std::abs(p.y), 0.6f);
            return Grey(1, std::max(1 - glm::smoothstep(0.9f, 0.98f, pinched), 0.4f * std::pow(falloff, 6.0f)));
        }
        case Stamp::Burst: return Grey(1, Inside(StarDistance(p, 9, 0.93f, 0.5f) - 0.03f));
        case Stamp::Puff: return Puff(p);
        case Stamp::Confetti: return Grey(1, Inside(RoundBox(p, {0.5f, 0.92f}, 0.16f)));
        // The half width is 0 at both ends and larger above the middle: about 0.62 at y = 0.5 but
        // 0.39 at y = -0.5.
        case Stamp::Streak: return Grey(1, Inside(std::abs(p.x) - 0.9f * (1 - p.y * p.y) * (0.75f + 0.35f * p.y)));
        case Stamp::Heart: {
            // Mirrored and turned by 45 degrees, so the heart is an upright square here with a
            // circle on one side; the mirroring gives the other lobe.
            const Vec2 turned = Vec2(std::abs(p.x) + p.y + 0.15f, p.y + 0.15f - std::abs(p.x)) / std::sqrt(2.0f);
            const float lobe = glm::length(turned - Vec2(0.5f, 0)) - 0.5f;
            return Grey(1, Inside(std::min(lobe, RoundBox(turned, {0.5f, 0.5f}, 0.06f))));
        }
        case Stamp::Coin: {
            const float groove = std::max(Inside(std::abs(radius - 0.56f) - 0.06f), 1 - Inside(radius - 0.84f));
            return Grey(1 - 0.2f * groove, Inside(radius - 0.95f));
        }
        case Stamp::Plus:
            return Grey(1, Inside(std::min(RoundBox(p, {0.92f, 0.32f}, 0.16f), RoundBox(p, {0.32f, 0.92f}, 0.16f))));
        case Stamp::Band: return Grey(1, 1 - glm::smoothstep(0.75f, 1.0f, std::abs(p.x)));
        case Stamp::Beam: return Grey(1, (1 - p.x * p.x) * (1 - p.x * p.x));
    }
    return Vec4(0);
}

// A map's entries stay in place when others are added, so references already given out survive new
// stamps.
std::map<Stamp, GpuTexture> textures;
const PhaseHook resetHook{Phase::Reset, [] { textures.clear(); }};

}  // namespace

const GpuTexture& TextureOf(Stamp stamp) {
    if (const auto known = textures.find(stamp); known != textures.end()) return known->second;
    const ImageData image = PaintImage(Side, [&](Vec2 uv) { return Paint(stamp, uv * 2.0f - 1.0f); });
    const TextureOptions options{.filter = TextureFilter::Mipmapped, .repeat = true};
    return textures.try_emplace(stamp, glm::ivec2(Side), ToGpuPixels(image).data(), options).first->second;
}

}  // namespace Brennik::Engine
