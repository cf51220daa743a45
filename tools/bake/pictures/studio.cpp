/*
 * Sets an object up with a camera and a lamp under one root, and photographs it so that it fills
 * the picture. The constructor builds this set and lets the shot's time pass; Take then has Frame
 * fit the camera to the subject's points and turn the lamp along with it, before the picture is
 * drawn, cut, outlined and shrunk. Subject, background and time are read only at construction,
 * while size, angles, focus, corners and outline come from the shot given to Take.
 */
#include "bake/pictures/studio.h"

#include "engine/render/drawing.h"
#include "engine/render/environment.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/skinned_model.h"
#include "engine/scene/world.h"

namespace Brennik::Bake {
namespace {

constexpr int Oversampling = 2;
constexpr Vec3 LampAngles{34, 32, 0};  // from the camera's

void AddCorners(std::vector<Vec3>& points, const Bounds& box) {
    // The three bits of i choose low or high on x, y and z: 5 is 101 in binary, so it gives the
    // corner at max x, min y, max z.
    for (int i = 0; i < 8; ++i) points.push_back(glm::mix(box.Min(), box.Max(), Vec3(i & 1, i >> 1 & 1, i >> 2)));
}

std::vector<Vec3> PointsOf(const Object& subject) {
    std::vector<Vec3> points;
    for (const Ref<Renderer>& renderer : subject.GetAllInChildren<Renderer>()) {
        const std::optional<Bounds> bounds = renderer->IsEnabled() ? renderer->WorldBounds() : std::nullopt;
        if (!bounds) continue;
        // Real vertices frame a shape more tightly than the corners of its box, which stick out
        // past anything round. A skinned model's stored vertices don't show its pose, so it falls
        // back on its bounds.
        if (const Ref<Model> model = renderer.As<Model>(); model && !renderer.As<SkinnedModel>()) {
            for (const MeshVertex& vertex : model->GetShape()->Data().vertices) {
                points.push_back(model->Owner()->ToWorld(vertex.position));
            }
        } else {
            AddCorners(points, *bounds);
        }
    }
    // Frame reads points[0], so a subject with nothing visible still has to yield some points.
    if (points.empty()) AddCorners(points, {Vec3(0), Vec3(1)});
    return points;
}

/// The nearest place from which a camera sees all the points within those slopes, across and up.
Vec3 FitCamera(const std::vector<Vec3>& points, Quat rotation, Vec2 slopes) {
    // In the camera's space, a camera at (c, d) sees a point if |x - c| <= slope * (z - d). Only
    // the extremes of x - slope * z and x + slope * z matter, and they meet at the answer. Points
    // at x = -1 and 1 with z = 0 and a slope of 0.5 give high 1, low -1 and a depth of -2. The
    // smaller depth of the two axes is the one that fits both.
    Vec2 high(-INFINITY);
    Vec2 low(INFINITY);
    for (const Vec3& point : points) {
        const Vec3 local = glm::conjugate(rotation) * point;
        high = glm::max(high, Vec2(local) - slopes * local.z);
        low = glm::min(low, Vec2(local) + slopes * local.z);
    }
    const Vec2 depths = (low - high) / (2.0f * slopes);
    return rotation * Vec3((high + low) / 2.0f, std::min(depths.x, depths.y));
}

/// Clears what lies outside a rounded rectangle that keeps `inset` pixels from the picture's edges.
void CutToTile(ImageData& image, float radius, float inset) {
    const Vec2 half = Vec2(image.width, image.height) / 2.0f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // How far the pixel's centre lies past the inner rectangle on which the corner circles
            // are centred; negative values are inside and count as 0.
            const Vec2 beyond = glm::abs(Vec2(x, y) + 0.5f - half) - (half - inset - radius);
            if (glm::length(glm::max(beyond, Vec2(0))) > radius) image.At(x, y)[3] = 0;
        }
    }
}

/// Lays a border under the picture by stamping a disc at each pixel of its edge.
void AddOutline(ImageData& image, float width, Color color) {
    const auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width && y < image.height && image.At(x, y)[3] > 127;
    };
    // Coverage is gathered apart from the picture, because solid() must go on reading the
    // untouched alpha.
    std::vector<float> cover(size_t(image.width) * image.height);
    const int reach = int(width) + 1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!solid(x, y) || (solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1))) continue;
            for (int v = std::max(y - reach, 0); v <= std::min(y + reach, image.height - 1); ++v) {
                for (int u = std::max(x - reach, 0); u <= std::min(x + reach, image.width - 1); ++u) {
                    float& covered = cover[size_t(v) * image.width + u];
                    // Fades over one pixel: with a width of 2, a pixel is fully covered up to a
                    // distance of 1.5 and not at all from 2.5.
                    covered = std::max(covered, Clamp01(width + 0.5f - glm::length(Vec2(u - x, v - y))));
                }
            }
        }
    }
    for (size_t i = 0; i < cover.size(); ++i) {
        uint8_t* pixel = &image.pixels[i * 4];
        const float over = float(pixel[3]) / 255;
        // The border shows only through what the picture leaves transparent. Skipping zero also
        // keeps the division below from meeting a total of 0.
        const float under = cover[i] * color.a * (1 - over);
        if (under <= 0) continue;
        for (int c = 0; c < 3; ++c) {
            pixel[c] = uint8_t((float(pixel[c]) * over + 255 * color.Rgb()[c] * under) / (over + under));
        }
        pixel[3] = uint8_t(RoundToInt(255 * (over + under)));
    }
}

}  // namespace

Node ModelSubject(Node model) {
    Node subject = Node::Map();
    subject.Set("components", Node::Map()).Set("Model", std::move(model));
    return subject;
}

Studio::Studio(const Shot& shot) {
    const Template original = Template::FromNode(shot.subject);
    original.Root();  // a mistake in it is thrown before anything needs tidying away
    set = Object::Create("Studio");
    camera = Object::Create("Camera", set)->AddComponent<Camera>();
    camera->backgroundColor = shot.background;
    lamp = Object::Create("Lamp", set);
    lamp->AddComponent<Light>()->shadowStrength = 0.55f;
    subject = Instantiate(original, set);
    if (shot.time <= 0) return;
    for (const Ref<ParticleSystem>& system : subject->GetAllInChildren<ParticleSystem>()) system->Play();
    PassTime(shot.time);
}

Studio::~Studio() {
    Destroy(set);
    World::Step();
}

ImageData Studio::Take(const Shot& shot) {
    Frame(shot);
    const glm::ivec2 size(shot.size);
    ImageData image = Photograph(*camera, size.x * Oversampling, size.y * Oversampling);
    // Lengths in pixels are doubled like the picture. The cut comes first, since the outline
    // follows the edge it leaves, and its inset makes room: an outline of 3 insets the tile by 4
    // final pixels, so one stays free outside the border.
    if (shot.corners > 0) CutToTile(image, shot.corners * Oversampling, (shot.outline + 1) * Oversampling);
    if (shot.outline > 0) AddOutline(image, shot.outline * Oversampling, shot.outlineColor);
    return image.Resized(size.x, size.y);
}

void Studio::Frame(const Shot& shot) {
    std::vector<Vec3> points;
    if (shot.focus) {
        AddCorners(points, *shot.focus);
    } else {
        points = PointsOf(*subject);
    }
    Bounds bounds{points[0], Vec3(0)};
    for (const Vec3& point : points) bounds.Encapsulate(point);

    const Quat rotation = FromEuler({shot.pitch, shot.yaw, shot.roll});
    // The margin narrows the view on both sides: 22 degrees and 0.05 give tan(11°) * 0.9, about
    // 0.175. It must stay below 0.5, or no slope is left to fit to.
    const float slope = std::tan(shot.fieldOfView * DegreesToRadians / 2) * (1 - 2 * shot.margin);
    const Vec3 position = FitCamera(points, rotation, {slope * shot.size.x / shot.size.y, slope});
    const float distance = glm::distance(position, bounds.center);
    camera->Owner()->SetPose(position, rotation);
    camera->fieldOfView = shot.fieldOfView;
    camera->nearClip = distance / 20;
    camera->farClip = std::max(distance * 4, Camera().farClip);

    lamp->SetPose(bounds.center, rotation * FromEuler(LampAngles));
    lamp->GetComponent<Light>()->shadowRadius = glm::length(bounds.extents) * 6;  // a wide map blurs the shadows
}

void PassTime(float seconds) {
    // Rounds to whole frames, so less than half a step passes none. The whole world is stepped,
    // not just one studio.
    for (int frame = RoundToInt(seconds / Time::FrameStep); frame > 0; --frame) World::Step();
}

}  // namespace Brennik::Bake
