#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/image_data.h"
#include "engine/core/math.h"

namespace Brennik::Engine {

/// The size of the picture, in pixels. Touches and the canvas use the same pixels.
namespace Screen {
int Width();
int Height();
Vec2 Size();
float Dpi();
/// The whole display's, in pixels; with no window, the picture's.
glm::ivec2 NativeSize();
Rect SafeArea();
/// What the window, or a script in its place, reports.
void Resize(int width, int height);
Event<>& Resized();
}  // namespace Screen

/// The window and its OpenGL ES 3.0 context. Unless one is opened, the game draws off screen.
namespace Window {

/// Throws `std::runtime_error` with one sentence when there is no display.
void Open(const std::string& title, int width, int height, bool fullscreen);
bool IsOpen();
void SetIcon(const ImageData& icon);
/// Passes the window's events on to `Input`, `Screen` and `Host`.
void PumpEvents();
/// Shows the picture drawn; off screen, hands it to the driver to finish.
void Present();
void Minimize();
void Close();

/// Call it before any drawing: with no window open, the first call makes an off-screen context.
void RequireGraphics();
bool HasGraphics();
/// The GL framebuffer of the finished picture, of the screen's size, with colour and depth.
unsigned Framebuffer();
/// What has been drawn there.
ImageData Capture();

}  // namespace Window
}  // namespace Brennik::Engine
