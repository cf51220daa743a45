/*
 * Holds the run's state and drives the main loop. `Run` sleeps until the pacer's wake time, takes
 * in the window's events, steps the world by the frames that are due and presents one picture,
 * over and over until a quit is requested. Changes of focus pass through `SetFocus`, which tells
 * the listeners and cancels input on a loss. `Shutdown` must come last, as it ends the world and
 * the window and puts the state back to its defaults.
 */
#include "engine/device/host.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "engine/scene/world.h"

namespace Brennik::Engine::Host {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto FramePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(Time::FrameStep));
// A machine that needs more game frames than this for one picture plays slower instead.
constexpr int MostFramesPerPicture = 6;
// Freed memory stays with the game until the heap hands it back, which costs a moment, so it is done so seldom.
constexpr double SecondsBetweenTrims = 1;

struct State {
    bool development = false;
    bool focus = true;
    bool quitRequested = false;
    bool quitting = false;
    bool trimmingHeld = false;
    double lastTrim = 0;
    int targetFrameRate = -1;
} state;

// A rate that was asked for lasts until the next reset, so whoever wants it must ask again after
// that.
const PhaseHook forgetRate{Phase::Reset, [] { state.targetFrameRate = -1; }};

void Raise(const Event<bool>& event, bool value) {
    Log::Guarded("a focus notice", [&] { event(value); });
}

}  // namespace

bool IsDevelopment() { return state.development; }
void SetDevelopment(bool development) { state.development = development; }
std::string Version() { return SPONKLER_VERSION; }
std::string BuildStamp() { return SPONKLER_BUILD; }

std::string SystemLanguage() {
    std::string_view locale = "C";
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            locale = value;
            break;
        }
    }
    // language[_territory][.codeset][@modifier]
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    // "C.UTF-8" was cut to "C" at the dot and so gives "en" too.
    return language == "C" || language == "POSIX" ? "en" : std::string(language);
}

Event<bool>& FocusChanged() {
    // Made on first use, so that listeners can subscribe while other globals are still being set
    // up.
    static Event<bool> event;
    return event;
}

Event<bool>& PauseChanged() {
    static Event<bool> event;
    return event;
}

Event<>& Quitting() {
    static Event<> event;
    return event;
}

bool HasFocus() { return state.focus; }

void SetFocus(bool focus) {
    // The new value is stored before any notice, so a listener that calls `HasFocus` sees it. A
    // repeated report ends here without notices.
    if (std::exchange(state.focus, focus) == focus) return;
    if (focus) Raise(PauseChanged(), false);
    Raise(FocusChanged(), focus);
    if (focus) return;
    Raise(PauseChanged(), true);
    // Releases that happen in another window are never reported here, so without this a key could
    // stay held.
    Input::Feed::CancelAll();
}

bool IsQuitting() { return state.quitting; }
// Only leaves a mark; `Run` looks at it between pictures, so the picture in progress is finished.
void RequestQuit() { state.quitRequested = true; }
bool IsQuitRequested() { return state.quitRequested; }

void HoldHeapTrimming(bool hold) { state.trimmingHeld = hold; }

void TrimHeapNowAndThen() {
    const double now = Time::PreciseRealNow();
    // A call that is held off leaves `lastTrim` alone, so the first one after the hold may trim at
    // once.
    if (state.trimmingHeld || now - state.lastTrim < SecondsBetweenTrims) return;
    state.lastTrim = now;
    malloc_trim(0);
}

void SetTargetFrameRate(int picturesPerSecond) { state.targetFrameRate = picturesPerSecond; }
int TargetFrameRate() { return state.targetFrameRate; }

int FramesPerPicture() {
    if (state.targetFrameRate <= 0) return 1;
    // At sixty frames a second, a rate of 25 gives 2.4 and so 2 frames, 144 rounds to 0 and is
    // raised to 1, and 5 gives 12 and is cut to 6.
    return std::clamp(int(std::lround(1 / Time::FrameStep / float(state.targetFrameRate))), 1, MostFramesPerPicture);
}

FramePacer::Clock::time_point FramePacer::WakeTime() const {
    return nextFrame + (FramesPerPicture() - 1) * FramePeriod - FramePeriod / 4;
}

int FramePacer::TakeFramesDue(Clock::time_point now) {
    // Counts whole periods only, and an early call counts as not late. At one frame per picture,
    // 40 ms past the due time is 2.4 periods, so 2 late and 3 frames due.
    const int late = int(std::max(now - nextFrame, Clock::duration{}) / FramePeriod);
    const int due = std::max(FramesPerPicture(), 1 + late);
    // Moves on by whole periods rather than from `now`, so small delays don't add up to a drift.
    nextFrame += due * FramePeriod;
    return due;
}

void Run() {
    FramePacer pacer(Clock::now());
    while (!state.quitRequested) {
        std::this_thread::sleep_until(pacer.WakeTime());
        Window::PumpEvents();
        const int due = pacer.TakeFramesDue(Clock::now());
        // The pacer has counted all due frames as run, so those above the limit are dropped: of 9
        // due, 6 are stepped and 3 are lost. Only the last step gets true.
        for (int left = std::min(due, MostFramesPerPicture); left > 0; --left) World::Step(left == 1);
        Window::Present();
    }
}

void Shutdown() {
    state.focus = false;
    Raise(FocusChanged(), false);  // even without focus: the game has played on since it was lost
    // Set before the notice, so that its listeners find `IsQuitting` true.
    state.quitting = true;
    Log::Guarded("the quit notice", [] { Quitting()(); });
    World::Reset();
    // Closing deletes the graphics context, so the world is reset before it.
    Window::Close();
    state = {};
}

bool OpenUrl(const std::string& url) {
    const bool isWeb = url.starts_with("http://") || url.starts_with("https://");
    // Unsigned, so that bytes above 127 don't turn negative and count as blanks. Control
    // characters are refused along with the space.
    if (!isWeb || std::ranges::any_of(url, [](unsigned char letter) { return letter <= ' '; })) return false;
    Log::Info("Opening {}", url);
    return !Window::IsOpen() || SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace Brennik::Engine::Host
