/*
 * Lowers the resolution of the 3D picture and tells listeners its new size, which can change with
 * the scale or with the window. Both paths derive the size from the window's present size and a
 * scale, and both end in the same event. The native size is cached apart from this, and the tests
 * for tablets and for the screen's shape rest on it.
 */
#include "platform/quality/screen_utils.h"

#include <numeric>

#include "engine/core/log.h"
#include "engine/device/window.h"
#include "engine/render/render_settings.h"
#include "engine/scene/world.h"

namespace Brennik::Quality {
namespace {

/// Passes the window's changes of size on.
struct ResolutionWatch : Tracked {
    ResolutionWatch() { Screen::Resized().Add(this, &ResolutionWatch::OnResized); }

    void OnResized() {
        const glm::ivec2 size = ScreenUtils::GetScaledScreenResolution(ScreenUtils::ScreenResolutionScale());
        changed(size.x, size.y);
    }

    Event<int, int> changed;
};

/// Taken at the first question of a run.
std::optional<glm::ivec2> nativeScreenSize;

const PhaseHook forget{Phase::Reset, [] { nativeScreenSize.reset(); }};

}  // namespace

Event<int, int>& ScreenEvents::OnResolutionChanged() {
    // Built at the first call, and the window's resizes are passed on only from then on.
    static ResolutionWatch watch;
    return watch.changed;
}

void ScreenEvents::ResolutionChanged(int width, int height) {
    Log::Info("ResolutionChanged: {}x{}", width, height);
    OnResolutionChanged()(width, height);
}

namespace ScreenUtils {

glm::ivec2 NativeScreenSize() {
    if (!nativeScreenSize) nativeScreenSize = Screen::NativeSize();
    return *nativeScreenSize;
}

bool IsTablet() {
    constexpr float shortestTabletSide = 600;
    if (Screen::Dpi() <= 0) {
        Log::Warning("Unknown dpi. Could not establish if device is a tablet.");
        return false;
    }
    const glm::ivec2 screen = NativeScreenSize();
    // Converts the shorter side to its length at 160 dpi: 1200 pixels at 320 dpi give 600, a
    // tablet, and 1080 at 480 dpi give 360, which is none.
    return float(std::min(screen.x, screen.y)) * BaselineDpi / Screen::Dpi() >= shortestTabletSide;
}

glm::ivec2 ComputeExactAspectRatio(int width, int height) {
    // 1920 by 1080 has the divisor 120 and gives 16 : 9. The floor of 1 prevents a division by
    // zero when both sides are 0.
    return glm::ivec2(width, height) / std::max(std::gcd(width, height), 1);
}

float ComputeUiScreenSizeMatching() {
    const glm::vec2 screen = NativeScreenSize();
    const float ratio = screen.y / screen.x;
    return !IsTablet() && ratio >= 1.65f && ratio < 1.85f ? 0 : 1;
}

float ScreenResolutionScale() { return RenderSettings::Current().resolutionScale; }

glm::ivec2 GetScaledScreenResolution(float scaling) {
    if (scaling > 1 || Approximately(scaling, 1)) return {Screen::Width(), Screen::Height()};
    return glm::ceil(Screen::Size() * scaling);
}

void SetScaledScreenResolution(float scaling) {
    const glm::ivec2 size = GetScaledScreenResolution(scaling);
    // Compares sizes, not scales: a new scale that gives the same pixels is not stored and raises
    // no event.
    if (size == GetScaledScreenResolution(ScreenResolutionScale())) return;
    // Stored before the event, so that a listener asking for the scale gets the new one.
    RenderSettings::Current().resolutionScale = std::min(scaling, 1.0f);
    ScreenEvents::ResolutionChanged(size.x, size.y);
}

void SetScaledScreenResolutionFromDpi() {
    if (Screen::Dpi() > 0) SetScaledScreenResolution(BaselineDpi / Screen::Dpi());
}

}  // namespace ScreenUtils
}  // namespace Brennik::Quality
