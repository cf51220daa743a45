#include "engine/render/drawing.h"

#include "engine/device/host.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/render_texture.h"
#include "engine/render/passes/scene_painter.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

std::unique_ptr<ScenePainter> painter;
std::unique_ptr<RenderTexture> screenPicture;

ScenePainter& Painter() {
    if (!painter) painter = std::make_unique<ScenePainter>();
    return *painter;
}

glm::ivec2 ScreenPictureSize(const RenderSettings& settings) {
    return glm::max(glm::round(Screen::Size() * settings.resolutionScale), 1.0f);
}

/// Where the cameras of the screen draw, at the size that the settings ask for.
RenderTexture& ScreenPicture(const RenderSettings& settings) {
    const glm::ivec2 size = ScreenPictureSize(settings);
    if (!screenPicture || screenPicture->Size() != size) screenPicture = std::make_unique<RenderTexture>(size);
    return *screenPicture;
}

/// Where the processor draws, every sample lies in the game's own memory and costs it time, so a picture gets only as
/// many as fit a single sample of 1280x720: one for the screen, where the smoothing pass takes over, and up to four
/// for a small picture such as a portrait. A camera's own picture, which may be larger than the screen that it was
/// made for, is judged by its own size.
RenderSettings SettingsFor(glm::ivec2 size, RenderSettings settings) {
    constexpr double SampleBudget = 1.0 * 1280 * 720;
    if (!Device::DrawsInMainMemory()) return settings;
    while (settings.samples > 1 && settings.samples * double(size.x) * size.y > SampleBudget) settings.samples /= 2;
    return settings;
}

void DrawCameras() {
    Window::RequireGraphics();
    const RenderSettings& current = RenderSettings::Current();
    const RenderSettings settings = SettingsFor(ScreenPictureSize(current), current);
    RenderTexture* picture = nullptr;
    for (const Ref<Camera>& camera : Camera::All()) {
        if (!camera->Target()) picture = &ScreenPicture(settings);
        RenderTexture& surface = camera->Target() ? *camera->Target() : *picture;
        Painter().Paint(*camera, surface, SettingsFor(surface.Size(), current));
    }
    const glm::ivec2 screenSize(Screen::Width(), Screen::Height());
    BindFramebuffer(Window::Framebuffer(), screenSize);
    if (picture && settings.samples <= 1 && settings.smoothEdges) {
        Painter().PaintSmoothed(picture->Gpu());
    } else if (picture) {
        picture->CopyTo(Window::Framebuffer(), screenSize);
    } else {
        ClearSurface(Color::Black.Rgba());
    }
    DrawState{}.Apply();
}

const PhaseHook drawHook{Phase::DrawScene, DrawCameras};
const PhaseHook resetHook{Phase::Reset, [] {
                              painter.reset();
                              screenPicture.reset();
                          }};

void Unpremultiply(ImageData& image) {
    for (size_t pixel = 0; pixel < image.pixels.size(); pixel += 4) {
        const int alpha = std::max<int>(image.pixels[pixel + 3], 1);
        for (size_t i = pixel; i < pixel + 3; ++i)
            image.pixels[i] = uint8_t(std::min(image.pixels[i] * 255 / alpha, 255));
    }
}

}  // namespace

ImageData Photograph(Camera& camera, int width, int height) {
    Window::RequireGraphics();
    const std::shared_ptr<RenderTexture> usualTarget = camera.Target();
    const auto film = std::make_shared<RenderTexture>(glm::ivec2(width, height));
    camera.SetTarget(film);
    Painter().Paint(camera, *film, RenderSettings{});
    camera.SetTarget(usualTarget);

    ImageData image(film->Size().x, film->Size().y);
    image.pixels = film->ReadPixels();
    image.FlipVertically();
    Unpremultiply(image);
    return image;
}

}  // namespace Brennik::Engine
