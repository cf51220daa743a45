/*
 * Wraps the engine's scale, move and shake tweens for the interface. Each function builds its
 * tween and passes it through `Launch`, which adds the completion callback and switches to real
 * time, then returns it so that the caller can keep or kill it.
 */
#include "ui/motion/tweens.h"

#include "engine/scene/object.h"

namespace Brennik::Tolvik::Tweens {

namespace {

Tween Launch(Tween tween, Callback callback) {
    // An empty `std::function` would throw when called, so it isn't registered.
    if (callback) tween.OnComplete(std::move(callback));
    return tween.InRealTime();
}

}  // namespace

Tween Scale(Ref<Object> context, Vec3 target, float duration, Ease ease, Callback callback) {
    return Launch(TweenScale(context, target, duration).SetEase(ease), std::move(callback));
}

Tween MoveVertical(Ref<Object> context, float position, float duration, Ease ease, Callback callback) {
    return Launch(TweenLocalY(context, position, duration).SetEase(ease), std::move(callback));
}

Tween Shake(Ref<Object> context, float strength, float duration, int vibrato, float randomness, bool snapping,
            bool fadeOut, Callback callback) {
    return Launch(ShakePosition(context, duration, {strength, vibrato, randomness, snapping, fadeOut}),
                  std::move(callback));
}

}  // namespace Brennik::Tolvik::Tweens
