#include <GLES3/gl3.h>

#include <ctime>

#include "bench/scripted_game.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/model.h"
#include "engine/render/render_settings.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"
#include "modes/duel/arena/duel_arena.h"
#include "platform/quality/quality_settings.h"

namespace Brennik {
namespace {

constexpr int Frames = 20;
constexpr int WarmingFrames = 8;
constexpr int Medium = 1;
constexpr int ArenaCount = 13;
constexpr std::array MenuTabs{"Level", "Sponkler", "Armory", "Achievements", "Shop", "Settings"};

double ThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

/// Whole frames, each waited for, once the shaders, pictures and coarser meshes are there. Where the processor draws,
/// the game's thread also shades the vertices and sorts the triangles into tiles for the drawing threads, so its own
/// time is counted apart: a frame waits for it whatever the number of cores.
void DrawFrames(benchmark::State& state) {
    for (int frame = 0; frame < WarmingFrames; ++frame) World::Step(true);
    glFinish();
    const double start = ThreadSeconds();
    for (auto _ : state) {
        World::Step(true);
        glFinish();
    }
    state.counters["game thread"] = benchmark::Counter(ThreadSeconds() - start, benchmark::Counter::kAvgIterations);
}

/// The yardstick of drawing: a scene that is made here and never changes, drawn by the same renderer in the same run.
/// Under a sun with hard shadows, a floor carries a grid of balls, a second grid of blocks, and a wall behind them.
namespace Reference {

MeshVertex Vertex(Vec3 position, Vec3 normal, std::array<uint8_t, 3> color) {
    return {.position = position, .normal = normal, .color = color, .gloss = 40};
}

MeshData Ball(int rings, std::array<uint8_t, 3> color) {
    MeshData ball;
    const int segments = rings * 2;
    for (int ring = 0; ring <= rings; ++ring) {
        for (int segment = 0; segment <= segments; ++segment) {
            const float up = Pi * float(ring) / float(rings);
            const float around = 2 * Pi * float(segment) / float(segments);
            const Vec3 normal(std::sin(up) * std::cos(around), std::cos(up), std::sin(up) * std::sin(around));
            ball.vertices.push_back(Vertex(normal * 0.5f, normal, color));
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const uint32_t a = ring * (segments + 1) + segment, b = a + segments + 1;
            ball.indices.insert(ball.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return ball;
}

MeshData Block(std::array<uint8_t, 3> color) {
    MeshData block;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            Vec3 normal(0), u(0), v(0);
            normal[axis] = side;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = side;
            const auto first = uint32_t(block.vertices.size());
            for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
                block.vertices.push_back(Vertex((normal + u * corner.x + v * corner.y) * 0.5f, normal, color));
            }
            block.indices.insert(block.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    return block;
}

struct Scene {
    Scene() {
        matte.shading = Shading::Matte;
        matte.color = Color::White;
        const Ref<Object> eye = Object::Create("Reference Camera");
        eye->SetPose({0, 5, -11}, LookRotation(Vec3(0, -4, 11)));
        const Ref<Camera> camera = eye->AddComponent<Camera>();
        camera->background = Camera::Background::Color;
        camera->backgroundColor = Color::FromBytes(90, 140, 200);
        const Ref<Object> sun = Object::Create("Reference Sun");
        sun->SetPose({0, 0, 0}, FromEuler({50, 30, 0}));
        const Ref<Light> light = sun->AddComponent<Light>();
        light->shadows = ShadowQuality::Hard;
        light->shadowResolution = ShadowResolution::Medium;
        light->shadowRadius = 12;

        Place(floor, {0, -0.1f, 2}, {16, 0.2f, 12});
        Place(block, {0, 2, 7.5f}, {16, 4, 0.5f});
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 7; ++column) {
                const Vec3 at(float(column - 3) * 1.8f, 0, float(row) * 1.4f);
                Place(ball, at + Vec3(0, 0.6f, 0), Vec3(1.2f));
                Place(block, at + Vec3(0.8f, 0.3f, 0.5f), Vec3(0.6f), FromEuler({0, 25 * float(column), 0}));
            }
        }
    }
    ~Scene() { World::Reset(); }

    void Place(Mesh& shape, Vec3 position, Vec3 scale, Quat rotation = {}) {
        const Ref<Object> object = Object::Create("Reference Shape");
        object->SetPose(position, rotation);
        object->SetLocalScale(scale);
        const Ref<Model> model = object->AddComponent<Model>();
        model->SetShape(&shape);
        model->SetMaterial(&matte);
    }

    Material matte;
    Mesh ball{Ball(16, {220, 120, 60})};
    Mesh block{Block({120, 180, 110})};
    Mesh floor{Block({200, 200, 190})};
};

}  // namespace Reference

/// At 1280x720 with one sample, as Medium quality is now, but with settings of its own.
void DrawReference(benchmark::State& state) {
    const RenderSettings usual = RenderSettings::Current();
    RenderSettings::Current() = {
        .samples = 1, .shadows = ShadowQuality::Hard, .resolutionScale = 1, .smoothEdges = true};
    Screen::Resize(1280, 720);
    {
        const Reference::Scene scene;
        DrawFrames(state);
    }
    RenderSettings::Current() = usual;
}

void DrawFrames(benchmark::State& state, int quality) {
    LoadAsset<Quality::QualityLevels>("quality/levels")->SetCurrent(quality);
    RenderSettings::Current().resolutionScale =
        LoadAsset<Quality::ExtraQualitySettings>("quality/extra")->GetQualityData(quality).resolutionScaling;
    DrawFrames(state);
}

/// From the draw on, with the soft bodies and the HUD. Gives the arena's name.
std::string DrawFight(benchmark::State& state, size_t arenaIndex, int quality) {
    const std::string path = Content::Read("arenas/all")["arenaList"].At(int(arenaIndex)).AsText();
    Content::Override(fmt::format("ArenaGroupAsset.arenaList=[{}]", path));
    ScriptedGame game("Duel");
    game.Play({"autoplay expert", "until state DuelDuellingState", "wait 0.5"});
    DrawFrames(state, quality);
    return Template::Load(path).Name();
}

void DrawDuel(benchmark::State& state) { state.SetLabel(DrawFight(state, size_t(state.range()), Medium)); }

void DrawQuality(benchmark::State& state) {
    state.SetLabel(Content::Read("quality/levels")["levels"].At(int(state.range()))["name"].AsText());
    DrawFight(state, 0, int(state.range()));
}

void DrawMenu(benchmark::State& state) {
    const char* tab = MenuTabs.at(size_t(state.range()));
    ScriptedGame game("BootLoader");
    game.Play({"campaign 2", "wait 2"});
    if (state.range() > 0) game.Play({fmt::format("tap \"{}\"", tab), "wait 2"});  // the first is open already
    DrawFrames(state, Medium);
    state.SetLabel(tab);
}

void ByTheClock(benchmark::internal::Benchmark* run) {
    run->Iterations(Frames)->MeasureProcessCPUTime()->UseRealTime();
}

// First, so that the ratios can follow each drawing as it is timed.
SCRIPTED_BENCHMARK(DrawReference)->Apply(ByTheClock);
SCRIPTED_BENCHMARK(DrawDuel)->DenseRange(0, ArenaCount - 1)->Apply(ByTheClock);
SCRIPTED_BENCHMARK(DrawQuality)->Arg(0)->Arg(2)->Arg(3)->Apply(ByTheClock);
SCRIPTED_BENCHMARK(DrawMenu)->DenseRange(0, MenuTabs.size() - 1)->Apply(ByTheClock);

}  // namespace
}  // namespace Brennik
