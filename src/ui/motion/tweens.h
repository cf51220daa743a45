#pragma once

#include <functional>

#include "engine/motion/tween.h"

namespace Brennik::Tolvik::Tweens {

// The interface's short movements. They run in real time, so a pause doesn't hold them.

using Callback = std::function<void()>;

Tween Scale(Ref<Object> context, Vec3 target, float duration, Ease ease, Callback callback = {});
/// To a local height.
Tween MoveVertical(Ref<Object> context, float position, float duration, Ease ease, Callback callback = {});
Tween Shake(Ref<Object> context, float strength, float duration, int vibrato = 10, float randomness = 90,
            bool snapping = false, bool fadeOut = true, Callback callback = {});

}  // namespace Brennik::Tolvik::Tweens
