#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace Brennik::Quality {

namespace ScreenEvents {
/// The size at which the 3D picture is drawn has changed, by a quality level or with the window.
Event<int, int>& OnResolutionChanged();
void ResolutionChanged(int width, int height);
}  // namespace ScreenEvents

/// The screen's size and kind, and the lowered resolution of the 3D picture. The interface and touches always keep the
/// native size.
namespace ScreenUtils {

inline constexpr float BaselineDpi = 160;

/// The screen's size when it was first asked for, whatever the window or the resolution has become since.
glm::ivec2 NativeScreenSize();
bool IsTablet();
/// In lowest terms; 0 : 0 for no size.
glm::ivec2 ComputeExactAspectRatio(int width, int height);
/// 1 where the interface should be scaled to the screen's height, 0 for its width, by the native screen's shape.
float ComputeUiScreenSizeMatching();

float ScreenResolutionScale();
glm::ivec2 GetScaledScreenResolution(float scaling);
void SetScaledScreenResolution(float scaling);
void SetScaledScreenResolutionFromDpi();

}  // namespace ScreenUtils
}  // namespace Brennik::Quality
