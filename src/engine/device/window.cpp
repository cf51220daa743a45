/*
 * Keeps the one SDL window and its OpenGL ES context, and turns SDL's events into input reports,
 * focus changes and quit requests. A context comes about in two ways: `Open` shows a window, while
 * `RequireGraphics` makes a hidden one the first time that something must be drawn without it.
 * Hidden, pictures go into a framebuffer of the screen's size, which `Framebuffer` makes and
 * renews. `Screen` answers from the same state, which `Close` clears except for the size.
 */
#include "engine/device/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <malloc.h>
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

#include <memory>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/host.h"
#include "engine/device/input.h"

#if __has_feature(address_sanitizer)
// Now and then the software renderer's own threads hold the only pointer to a block where the checker can't see it.
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\nleak:libLLVM\n"; }
#endif

namespace Brennik::Engine {
namespace {

constexpr float DesktopDpi = 96;

struct State {
    // In pixels of the picture, not in the window's own units, which can be coarser on dense
    // displays.
    glm::ivec2 size{1280, 720};
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set only by `Open`. With the hidden window a context exists while this is false, so
    // `HasGraphics` and `IsOpen` can differ.
    bool visible = false;
    // What stands in for the window's own framebuffer off screen.
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    // The size that the buffer was last made for. `Resize` allows nothing below 1, so zero differs
    // from it and the first use allocates.
    glm::ivec2 framebufferSize{0};
} state;

void CreateContext(const std::string& title, glm::ivec2 size, Uint32 flags) {
    // Pictures come and go in large blocks, which would leave holes in the heap that the system never gets back.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // These must be set before the window is made, because SDL chooses the window's pixel format
    // by them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // cameras bring their own
    state.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                    SDL_WINDOW_OPENGL | flags);
    // A failed window leaves the context null too, so the one check below covers both, and SDL's
    // message tells which step failed.
    state.context = state.window ? SDL_GL_CreateContext(state.window) : nullptr;
    if (!state.context) throw std::runtime_error(fmt::format("OpenGL ES 3.0 is not available ({}).", SDL_GetError()));
}

void FollowWindowSize() {
    glm::ivec2 size;
    // Asks for pixels: a window of 800 by 600 units may have 1600 by 1200 of them.
    SDL_GL_GetDrawableSize(state.window, &size.x, &size.y);
    Screen::Resize(size.x, size.y);
}

Key KeyOf(SDL_Keycode code) {
    switch (code) {
        // SDL names these keys by their signs, such as "-" or "Keypad +", which can't be names in
        // `Key`, so they are matched by code.
        case SDLK_MINUS: return Key::Minus;
        case SDLK_PLUS:
        // Many layouts have plus on the equals key behind Shift, and the key code stays that of
        // the unshifted sign.
        case SDLK_EQUALS: return Key::Plus;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_KP_PLUS: return Key::KeypadPlus;
        case SDLK_KP_MINUS: return Key::KeypadMinus;
        case SDLK_AC_BACK: return Key::Escape;
        default: break;
    }
    // Fits SDL's names to those of `Key`: "Left Ctrl" becomes "LeftControl" and "Page Up" becomes
    // "PageUp".
    const std::string name = ReplaceAll(ReplaceAll(SDL_GetKeyName(code), " ", ""), "Ctrl", "Control");
    // The digits of the main row get their prefix here, "7" to "Alpha7", while "Keypad 7" is
    // already "Keypad7". A name that `Key` lacks gives None, which `FeedKey` drops.
    return ParseName<Key>(code >= SDLK_0 && code <= SDLK_9 ? "Alpha" + name : name).value_or(Key::None);
}

Key KeyOfButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return Key::MouseLeft;
        case SDL_BUTTON_RIGHT: return Key::MouseRight;
        case SDL_BUTTON_MIDDLE: return Key::MouseMiddle;
        default: return Key::None;
    }
}

void FeedKey(Key key, bool down) {
    if (key != Key::None) down ? Input::Feed::KeyDown(key) : Input::Feed::KeyUp(key);
}

// SDL measures from the top and the engine from the bottom: 0.25 from the top of 720 pixels is 540
// from the bottom.
Vec2 FromFractions(float x, float yFromTop) { return Vec2(x, 1 - yFromTop) * Screen::Size(); }

void FeedMouse(int x, int y) {
    glm::ivec2 size;
    SDL_GetWindowSize(state.window, &size.x, &size.y);
    // SDL gives the mouse in window units, so it goes by way of fractions: 200 in a window 800
    // wide is 0.25, which is pixel 400 when the picture is 1600 wide.
    Input::Feed::MoveMouse(FromFractions(float(x) / float(size.x), float(y) / float(size.y)));
}

void FeedFinger(const SDL_TouchFingerEvent& event) {
    // A touchpad's fingers point at no place on the screen, and move the mouse already.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    // SDL's numbers can be any 64 bits. The remainder stays from 0 to 99, below the mouse's and
    // the resting finger's numbers: 205 becomes 5. Without the unsigned cast a negative number
    // would leave a negative remainder.
    const int finger = int(uint64_t(event.fingerId) % Input::MouseFinger);
    const Vec2 position = FromFractions(event.x, event.y);
    // A lift comes through here as a move first, so that the touch ends where the finger left the
    // screen.
    event.type == SDL_FINGERDOWN ? Input::Feed::Press(finger, position) : Input::Feed::Move(finger, position);
    if (event.type == SDL_FINGERUP) Input::Feed::Lift(finger);
}

bool IsPaste(const SDL_Keysym& key) {
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

void FeedClipboard() {
    // SDL hands over the text to be freed with its own function, which the pointer does on
    // leaving.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    if (text) Input::Feed::Type(text.get());
}

void Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Host::RequestQuit();
        case SDL_KEYDOWN:
            // The paste takes the place of the key press, so V or Insert isn't reported as going
            // down.
            if (Input::IsTyping() && IsPaste(event.key.keysym)) return FeedClipboard();
            // In a text field a held key should act again and again. `Input` ignores a press of a
            // key that is already held, so a release goes before each repeat.
            if (event.key.repeat && Input::IsTyping()) FeedKey(KeyOf(event.key.keysym.sym), false);
            return FeedKey(KeyOf(event.key.keysym.sym), true);
        case SDL_KEYUP: return FeedKey(KeyOf(event.key.keysym.sym), false);
        case SDL_TEXTINPUT: return Input::Feed::Type(event.text.text);
        case SDL_MOUSEMOTION: return FeedMouse(event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position goes first because a press of the left button puts its finger where the
            // pointer is by then.
            FeedMouse(event.button.x, event.button.y);
            return FeedKey(KeyOfButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        case SDL_MOUSEWHEEL: return Input::Feed::Scroll({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return FeedFinger(event.tfinger);
        case SDL_WINDOWEVENT:
            // This event also comes when the program or the system changes the size, not only when
            // the user does.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowWindowSize();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Host::SetFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Host::SetFocus(false);
            return;
        default: return;
    }
}

void AllocateOffScreenBuffers() {
    // The names are made once for each context; only the storage is made anew when the size
    // changes.
    if (!state.framebuffer) {
        glGenFramebuffers(1, &state.framebuffer);
        glGenRenderbuffers(1, &state.renderbuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, state.framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, state.renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, state.size.x, state.size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, state.renderbuffer);
    // Noted last, so that `Framebuffer` leaves the buffers alone until the size differs again.
    state.framebufferSize = state.size;
}

}  // namespace

int Screen::Width() { return state.size.x; }
int Screen::Height() { return state.size.y; }
Vec2 Screen::Size() { return state.size; }
Rect Screen::SafeArea() { return {{0, 0}, Size()}; }

float Screen::Dpi() {
    float dpi = 0;
    // Asked only with a shown window, since a hidden one lies on no real display. A display may
    // also report 0, which the next line refuses.
    const bool known = state.visible && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(state.window), &dpi, {}, {}) == 0;
    return known && dpi > 0 ? dpi : DesktopDpi;
}

glm::ivec2 Screen::NativeSize() {
    SDL_DisplayMode mode{};
    const bool known = state.visible && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(state.window), &mode) == 0;
    return known && mode.w > 0 && mode.h > 0 ? glm::ivec2(mode.w, mode.h) : state.size;
}

void Screen::Resize(int width, int height) {
    // At least one pixel each way, so that ratios of the sides and buffers of this size stay
    // possible.
    const glm::ivec2 size{std::max(width, 1), std::max(height, 1)};
    // The new size is in place before the notice, so listeners read it from `Screen`. The same
    // size again gives no notice.
    if (std::exchange(state.size, size) != size) Log::Guarded("a resize notice", [] { Resized()(); });
}

Event<>& Screen::Resized() {
    static Event<> resized;
    return resized;
}

void Window::Open(const std::string& title, int width, int height, bool fullscreen) {
    // Otherwise SDL would report each touch a second time as the mouse, and one finger would show
    // as two touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to choose, SDL falls back to drivers that show nothing.
    const bool hasDisplay = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
    // At this priority a driver that the user names in the environment still wins over the list.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if (!hasDisplay || SDL_Init(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error("There is no display to open a window on.");
    CreateContext(title, {width, height},
                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    // Only now, because `CreateContext` throws when it fails, and `IsOpen` must not be true
    // without a context.
    state.visible = true;
    SDL_SetWindowMinimumSize(state.window, 320, 240);
    // Each swap then waits for the display's refresh, the rhythm that the frame pacer leaves room
    // for by waking early.
    SDL_GL_SetSwapInterval(1);
    // The system may give another size than the one asked for, as it does for full screen.
    FollowWindowSize();
}

bool Window::IsOpen() { return state.visible; }

void Window::SetIcon(const ImageData& icon) {
    // The surface only borrows the icon's pixels, in rows of four bytes a pixel without gaps. SDL
    // reads them and keeps its own copy for the window, so the surface can go at once.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(state.window, surface);
    SDL_FreeSurface(surface);
}

void Window::PumpEvents() {
    // Left on, an input method would swallow the space bar in a duel, and a tablet would keep its keyboard up.
    if (Input::IsTyping() != bool(SDL_IsTextInputActive()))
        Input::IsTyping() ? SDL_StartTextInput() : SDL_StopTextInput();
    // Empties the queue before the frames run. A quit only leaves a mark, so events behind it are
    // still handled.
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Window::Present() {
    if (state.visible) {
        SDL_GL_SwapWindow(state.window);
    } else if (state.context) {
        // Off screen nothing swaps, and a software renderer would keep all that it gathered for the picture until the
        // next one, as much again as it draws.
        glFlush();
    }
    Host::TrimHeapNowAndThen();
}

void Window::Minimize() {
    if (state.visible) SDL_MinimizeWindow(state.window);
}

void Window::Close() {
    // A second call, or one before anything was made, does nothing.
    if (!state.window) return;
#if __has_feature(address_sanitizer)
    __lsan_do_leak_check();  // now, because all that the driver keeps looks lost once it is unloaded
#endif
    // The context goes before the window that it belongs to, and SDL itself last.
    SDL_GL_DeleteContext(state.context);
    SDL_DestroyWindow(state.window);
    SDL_Quit();
    // The names of the buffers died with the context, so they must go back to zero, or a later
    // context would be given names that it doesn't know.
    state = {.size = state.size};
}

void Window::RequireGraphics() {
    // After `Open` its context serves, so callers may ask for graphics whether or not a window is
    // shown.
    if (state.context) return;
    // This priority beats even a driver named in the environment, so no window can appear.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL would otherwise catch Ctrl+C and turn it into a quit event, which a run without a window
    // may never fetch.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(fmt::format("Can't draw off screen ({}).", SDL_GetError()));
    // The size is of no account, as the window only carries the context and pictures go to the
    // framebuffer.
    CreateContext("", {16, 16}, SDL_WINDOW_HIDDEN);
}

bool Window::HasGraphics() { return state.context != nullptr; }

unsigned Window::Framebuffer() {
    RequireGraphics();
    if (!state.visible && state.framebufferSize != state.size) AllocateOffScreenBuffers();
    // While no buffer was made the name is 0, by which GL means the window's own framebuffer.
    return state.framebuffer;
}

ImageData Window::Capture() {
    ImageData image(state.size.x, state.size.y);
    // `Framebuffer` also makes the context and fits the buffer to the size, so it must run before
    // the pixels are read.
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // Sets bytes 3, 7, 11 and so on, since blending can leave alpha below 255 and the saved
    // picture would be see-through there.
    for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 255;
    // GL reads rows from the bottom up, and the image is turned over to match its own order.
    image.FlipVertically();
    return image;
}

}  // namespace Brennik::Engine
