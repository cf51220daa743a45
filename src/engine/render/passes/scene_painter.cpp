/*
 * Paints one camera's picture. `Paint` gathers a draw list, then paints the shadow map, the solid
 * meshes, the sky and the translucent things, in that order: shading reads the shadow map, and
 * what follows the solids is tested against their depth. The shadow and solid passes each fill
 * `chosen` with draws and their level of detail, which `MakeBatches` sorts and cuts into runs that
 * one instanced call can draw. The light, the sky, the list and `shadowTaps` are set anew for each
 * picture and shared by its passes.
 */
#include "engine/render/passes/scene_painter.h"

#include "engine/render/camera.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/render/environment.h"
#include "engine/render/gpu/render_texture.h"
#include "engine/render/material.h"
#include "engine/render/passes/shader_sources.h"
#include "engine/render/renderer.h"

namespace Brennik::Engine {
namespace {

constexpr Vec3 StudioSun{-0.42f, 0.66f, -0.62f};  // towards it, as the camera sees it
constexpr Vec3 Brightness{0.3f, 0.5f, 0.2f};
constexpr float FarAway = 1e5f;
constexpr float ToleranceInPixels = 0.8f;
// A caster's outline reaches the picture only through the shadow map's texels, blurred by its filter and its biases.
constexpr float ShadowToleranceInTexels = 2;
// A new arena's coarser meshes are made over several pictures, so that none of them stalls.
constexpr size_t MostTrianglesSimplified = 15'000;

float AlphaOf(const MeshDraw& draw) { return draw.tint.a * draw.material->color.a; }

// An additive material is never solid, even at full alpha, because it must blend with what is
// behind it.
bool IsSolid(const MeshDraw& draw) { return AlphaOf(draw) >= 1 && draw.material->shading != Shading::Additive; }

bool IsLit(const Material& material) {
    return material.shading == Shading::Gummy || material.shading == Shading::Matte;
}

}  // namespace

ScenePainter::ScenePainter()
    : skyShader(ShaderSources::SkyVertex, ShaderSources::SkyFragment),
      flatShader(ShaderSources::FlatVertex, ShaderSources::FlatFragment) {
    // One oversized triangle covers the whole screen: its long edge passes through the corner (1,
    // 1).
    screenTriangle.SetVertices(std::array<Vec2, 3>{{{-1, -1}, {3, -1}, {-1, 3}}});
}

void ScenePainter::Paint(const Camera& camera, RenderTexture& surface, const RenderSettings& settings) {
    Gather(camera);
    trianglesSimplified = 0;
    // The width of a pixel at distance 1: a half height of 0.5 over 1000 pixels gives 0.001.
    // `PixelWidthAt` scales it by distance.
    pixelWidth = 2 * camera.HalfSizeAt(1).y / float(surface.Size().y);
    PaintShadows(settings.shadows);

    // Flat particles have soft edges of their own, so an overlay of nothing else is spared the samples.
    const bool flatOverlay = camera.Target() && list.meshes.empty();
    surface.Bind(flatOverlay ? 1 : settings.samples);
    const bool keeps = camera.background == Camera::Background::Keep;
    ClearSurface(keeps ? std::nullopt : std::optional(FlatColor(camera.backgroundColor.Rgba(), false)));
    PaintSolids();
    if (sky && camera.background == Camera::Background::Sky) PaintSky();
    PaintTranslucent();
}

void ScenePainter::PaintSmoothed(const GpuTexture& picture) {
    if (!smoothingShader) smoothingShader.emplace(ShaderSources::ScreenVertex, ShaderSources::SmoothingFragment);
    DrawState{Blend::Opaque}.Apply();
    smoothingShader->Use();
    smoothingShader->Set("uPicture", picture);
    smoothingShader->Set("uPixel", 1.0f / Vec2(picture.Size()));
    screenTriangle.Draw(0, 3);
}

void ScenePainter::Gather(const Camera& camera) {
    light = Light::For(camera.layers);
    // With `Background::Keep` the sky is still looked up: it isn't painted, but its haze colours
    // the meshes.
    sky = camera.background == Camera::Background::Color ? nullptr : Sky::For(camera.layers);
    list.Clear();
    list.view = camera.GetViewpoint();
    for (const Renderer* renderer : Renderer::All()) {
        if (renderer->IsOn(camera.layers)) renderer->Submit(list);
    }
    if (Camera::Main() == &camera) Gizmos::Submit(list);
}

void ScenePainter::PaintShadows(ShadowQuality quality) {
    // Stays 0 on an early return, which tells `PaintShaded` and `SetLighting` to leave the shadow
    // map alone; it may not exist, or may hold another picture's shadows.
    shadowTaps = 0;
    // The lower setting wins, which relies on the qualities being ordered from `Off` upwards.
    if (light) quality = std::min(quality, light->shadows);
    if (quality == ShadowQuality::Off || !light || light->shadowStrength <= 0 || list.meshes.empty()) return;
    const bool inherits = light->shadowResolution == ShadowResolution::FromQuality;
    // Each step of the resolution doubles the side: 0 gives 256 texels, 2 gives 1024.
    const int side = 256 << int(inherits ? ShadowResolutionOf(quality) : light->shadowResolution);
    shadowTaps = quality == ShadowQuality::Soft ? 4 : 1;
    if (!shadowMap || shadowMap->Side() != side) shadowMap = std::make_unique<ShadowMap>(side);
    shadowMap->Begin(light->Owner()->Position(), light->shadowRadius, light->shadowNearPlane,
                     light->Owner()->Rotation());

    const Frustum frustum(shadowMap->ViewProjection());
    chosen.clear();
    for (const MeshDraw& draw : list.meshes) {
        // A fading model loses its shadow at half its alpha, since the map can't hold a partial
        // one.
        const bool casts = draw.castsShadow && IsLit(*draw.material) && AlphaOf(draw) > 0.5f;
        if (casts && frustum.Touches(draw.bounds)) chosen.push_back(Choose(draw, shadowMap->TexelSize(), true));
    }
    for (const Batch batch : MakeBatches()) PaintDepth(batch, shadowMap->ViewProjection());
}

void ScenePainter::PaintSolids() {
    const Frustum frustum(list.view.viewProjection);
    chosen.clear();
    for (const MeshDraw& draw : list.meshes) {
        if (IsSolid(draw) && frustum.Touches(draw.bounds)) chosen.push_back(Choose(draw, PixelWidthAt(draw.bounds)));
    }
    for (const Batch batch : MakeBatches()) PaintShaded(batch, {Blend::Opaque, DepthMode::TestAndWrite});
}

void ScenePainter::PaintSky() {
    // Tests depth after the solids are in, so the sky fills only what they left open.
    DrawState{Blend::Opaque, DepthMode::Test}.Apply();
    skyShader.Use();
    skyShader.Set("uToWorld", glm::inverse(list.view.viewProjection));
    skyShader.Set("uHorizon", sky->horizon.Rgb());
    skyShader.Set("uMiddle", sky->middle.Rgb());
    skyShader.Set("uZenith", sky->zenith.Rgb());
    skyShader.Set("uBelow", sky->below.value_or(sky->horizon).Rgb());
    // The clamp keeps the sine above 0 even for a height of 0.
    skyShader.Set("uHeight", std::sin(std::clamp(sky->height, 1.0f, 90.0f) * DegreesToRadians));
    screenTriangle.Draw(0, 3);
}

void ScenePainter::PaintTranslucent() {
    struct Entry {
        // Sorts ascending: what is on top comes last, then `order` decides, then the negated depth
        // puts far before near, as blending needs. Depths 10 and 4 become -10 and -4, so 10 is
        // painted first. Meshes take part with order 0.
        std::tuple<bool, int, float> rank;
        const MeshDraw* mesh;
        const FlatDraw* flat;
    };
    std::vector<Entry> entries;
    const Frustum frustum(list.view.viewProjection);
    for (const MeshDraw& draw : list.meshes) {
        // An invisible mesh must be dropped here, or its depth pass would still hide what is
        // behind it.
        if (IsSolid(draw) || AlphaOf(draw) <= 0 || !frustum.Touches(draw.bounds)) continue;
        entries.push_back({{false, 0, -list.view.DepthOf(draw.bounds.center)}, &draw, nullptr});
    }
    for (const FlatDraw& flat : list.flats) entries.push_back({{flat.onTop, flat.order, -flat.depth}, nullptr, &flat});
    // Where ranks are equal, the addresses within each list settle it, so draws of one kind keep
    // the order in which they were submitted.
    std::ranges::sort(entries, {}, [](const Entry& entry) { return std::tuple(entry.rank, entry.mesh, entry.flat); });

    // The vertices of all the runs go up once; `PaintFlat` then draws its own range of them.
    flatGeometry.SetVertices(list.vertices);
    for (const Entry& entry : entries) {
        if (entry.flat) {
            PaintFlat(*entry.flat);
            continue;
        }
        // Depth first, so that a fading model shows its skin and not its insides.
        const Choice single[] = {Choose(*entry.mesh, PixelWidthAt(entry.mesh->bounds))};
        if (IsLit(*entry.mesh->material)) PaintDepth(single, list.view.viewProjection);
        PaintShaded(single, {Blend::Premultiplied, DepthMode::Test});
    }
}

void ScenePainter::PaintFlat(const FlatDraw& flat) {
    DrawState{Blend::Premultiplied, flat.onTop ? DepthMode::Off : DepthMode::Test}.Apply();
    flatShader.Use();
    flatShader.Set("uViewProjection", list.view.viewProjection);
    flatShader.Set("uTexture", *flat.texture);
    flatGeometry.Draw(flat.first, flat.count);
}

ScenePainter::Choice ScenePainter::Choose(const MeshDraw& draw, float pixelWidth, bool forShadow) {
    // Skin needs all its vertices to bend, and the picture all of its triangles, but a shadow can do with fewer.
    const auto whole = [&] { return Choice{&draw, {0, draw.mesh->Data().indices.size()}}; };
    if (draw.geometry && !forShadow) return whole();
    // The budget is shared by all passes of a picture and checked before the work, so one large
    // mesh may overshoot it. Those left over are drawn whole until a later picture gets to them.
    if (trianglesSimplified < MostTrianglesSimplified) trianglesSimplified += draw.mesh->MakeDetails();
    // The run that `DetailFor` gives would point at indices this geometry doesn't hold.
    if (draw.geometry && !draw.geometryHasDetails) return whole();
    const Mat3 axes(draw.toWorld);
    const float scale = std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
    const float tolerance = forShadow ? ShadowToleranceInTexels : ToleranceInPixels;
    // `DetailFor` measures in the mesh's own units, so the tolerance is divided by the largest
    // scale, where an error shows most. A pixel 0.01 wide and a scale of 2 give 0.8 * 0.01 / 2 =
    // 0.004.
    return {&draw, draw.mesh->DetailFor(tolerance * pixelWidth / scale)};
}

float ScenePainter::PixelWidthAt(const Bounds& bounds) const {
    const Vec3 eye = list.view.position;
    // The nearest part of the box decides, so a long mesh that reaches up to the camera stays
    // fine. Without perspective, distance changes nothing.
    return list.view.orthographic ? pixelWidth : pixelWidth * glm::distance(eye, bounds.ClosestPoint(eye));
}

std::vector<ScenePainter::Batch> ScenePainter::MakeBatches() {
    // What `PaintShaded` and `DrawInstances` read from the first draw of a batch must be equal
    // throughout it. Anything more that they take from there has to join this key.
    const auto key = [](const Choice& choice) {
        const MeshDraw& draw = *choice.draw;
        return std::tuple(draw.mesh, choice.detail, draw.geometry, draw.material, draw.mirrored, draw.receivesShadow);
    };
    // By the far side of each box, which puts floors and backdrops after what stands on them.
    const auto rank = [&](const Choice& choice) {
        // A floor centred at depth 5 with a half diagonal of 14 ranks 19, after a crate at depth 8
        // with a half diagonal of 1, which ranks 9. The floor's hidden pixels then fail the depth
        // test before they are shaded.
        const Bounds& bounds = choice.draw->bounds;
        return std::pair(list.view.DepthOf(bounds.center) + glm::length(bounds.extents), choice.draw);
    };
    // Equal keys end up side by side, which the cutting below needs, and the lowest rank leads
    // each run, so `batch[0]` can stand for it when the batches are sorted.
    std::ranges::sort(chosen, {}, [&](const Choice& choice) { return std::pair(key(choice), rank(choice)); });
    std::vector<Batch> batches;
    for (auto first = chosen.begin(); first != chosen.end();) {
        const auto end =
            std::find_if(first, chosen.end(), [&](const Choice& next) { return key(next) != key(*first); });
        batches.emplace_back(first, end);
        first = end;
    }
    std::ranges::sort(batches, {}, [&](Batch batch) { return rank(batch[0]); });
    return batches;
}

void ScenePainter::PaintDepth(Batch batch, const Mat4& viewProjection) {
    Use({.depthOnly = true}).Set("uViewProjection", viewProjection);
    DrawInstances(batch, {Blend::DepthOnly, DepthMode::TestAndWrite});
}

void ScenePainter::PaintShaded(Batch batch, DrawState state) {
    const MeshDraw& first = *batch[0].draw;
    const Material& material = *first.material;
    const bool gummy = material.shading == Shading::Gummy;
    // The glossy variant needs a matcap, and is chosen only where the mesh or the material has
    // some gloss.
    const bool glossy = gummy && material.matcap && (first.mesh->HasGloss() || material.gloss > 0);
    bool shadowed = shadowTaps > 0 && first.receivesShadow && IsLit(material);
    if (shadowed) {
        // A batch wholly outside the shadow map's reach takes the variant without shadow lookups;
        // one draw inside is enough to keep them for the whole batch.
        const Frustum reach(shadowMap->ViewProjection());
        shadowed = std::ranges::any_of(batch, [&](const Choice& choice) { return reach.Touches(choice.draw->bounds); });
    }

    const GpuTexture* matcap = glossy ? &material.matcap->GpuTable() : nullptr;
    Shader& shader = Use({.glossy = glossy, .shadowTaps = shadowed ? shadowTaps : 0});
    SetLighting(shader);
    if (matcap) shader.Set("uMatcap", *matcap, 0);
    // The lower bound keeps a black shape's brightness above 0.
    const float mainBrightness = std::max(glm::dot(first.mesh->MainColor().Rgb(), Brightness), 0.01f);
    shader.Set("uMaterial", Vec4(material.gloss, IsLit(material) ? material.glow : 1,
                                 material.hueSweep * DegreesToRadians, mainBrightness));
    shader.Set("uCovers", material.shading == Shading::Additive ? 0.0f : 1.0f);
    shader.Set("uHazeColor", sky ? sky->horizon.Rgb() : Vec3(0));
    // Passes the start, the inverse of the range and the strength: a haze from 20 to 60 gives 1/40
    // = 0.025. A range below 1 counts as 1, so equal ends don't divide by 0.
    shader.Set("uHaze", sky ? Vec3(sky->hazeStart, 1 / std::max(sky->hazeEnd - sky->hazeStart, 1.0f),
                                   list.view.orthographic ? 0 : sky->haze * material.haze)
                            : Vec3(0));
    DrawInstances(batch, state);
}

void ScenePainter::SetLighting(Shader& shader) const {
    const Viewpoint& view = list.view;
    const Illumination illumination = light ? Illumination(*light) : Illumination{};
    shader.Set("uViewProjection", view.viewProjection);
    // Without perspective the eye is set far behind the camera, which makes the directions towards
    // it nearly parallel.
    shader.Set("uEye", view.orthographic ? view.position - view.forward * FarAway : view.position);
    shader.Set("uViewUp", view.up);
    // Without a light, the studio sun is turned by the camera's axes and so keeps its place
    // relative to the picture.
    shader.Set("uToSun", light ? -light->Owner()->Forward() : Mat3(view.right, view.up, view.forward) * StudioSun);
    shader.Set("uSunLight", illumination.color.Rgb());
    shader.Set("uSkyLight", illumination.skyLight.Rgb());
    shader.Set("uGroundLight", illumination.groundLight.Rgb());
    // Past this point a light and a shadow map are there, because `PaintShadows` sets the taps
    // only when it has both.
    if (shadowTaps == 0) return;
    const float filterInTexels = shadowTaps > 1 ? 1.2f : 0;
    shader.Set("uShadowMap", shadowMap->Gpu(), 1);
    shader.Set("uToShadow", shadowMap->Lookup(light->shadowBias));
    // A wider filter reaches farther across a surface and needs a larger offset: 1.2 texels
    // multiply it by 1.72.
    shader.Set("uShadowOffset", shadowMap->TexelSize() * light->shadowNormalBias * (1 + 0.6f * filterInTexels));
    shader.Set("uShadow", Vec2(light->shadowStrength, filterInTexels / float(shadowMap->Side())));
}

void ScenePainter::DrawInstances(Batch batch, DrawState state) {
    instances.clear();
    for (const auto& [draw, detail] : batch) {
        // The matrix's last row is 0, 0, 0, 1 for any placed object, so three rows are enough for
        // an instance.
        const Mat4 rows = glm::transpose(draw->toWorld);
        instances.push_back({{rows[0], rows[1], rows[2]}, draw->tint * draw->material->color.Rgba(), draw->paint});
    }
    const MeshDraw& first = *batch[0].draw;
    // Mirroring reverses the winding of the triangles, so the choice of faces has to swap with it.
    state.faces = first.mirrored ? Faces::Back : Faces::Front;
    state.Apply();
    Geometry& geometry = first.geometry ? *first.geometry : first.mesh->Gpu();
    geometry.SetInstances(instances);
    geometry.DrawInstanced(batch[0].detail.first, batch[0].detail.count, instances.size());
}

Shader& ScenePainter::Use(Variant variant) {
    auto found = meshShaders.find(variant);
    if (found == meshShaders.end()) {
        // A variant is built when first asked for and kept. Matte shading with soft shadows gives
        // the defines `SHADED`, `MATTE` and `SHADOW_TAPS 4`. A new field of `Variant` must show up
        // here, or two variants would share the same code.
        const std::string defines =
            fmt::format("#define {}\n#define {}\n#define SHADOW_TAPS {}", variant.depthOnly ? "DEPTH_ONLY" : "SHADED",
                        variant.glossy ? "GLOSSY" : "MATTE", variant.shadowTaps);
        found = meshShaders.try_emplace(variant, ShaderSources::MeshVertex, ShaderSources::MeshFragment, defines).first;
    }
    found->second.Use();
    return found->second;
}

}  // namespace Brennik::Engine
