/*
 * Runs a scale or shake tween from enabling to disabling, looping it if asked.
 */
#include "ui/motion/idle_effects.h"

namespace Brennik::Tolvik {

void UIScaleEffect::OnEnable() {
    object->SetLocalScale(startScale * (1 - strenght));
    tween = TweenScale(Owner(), Vec3(1 + strenght), frequency).SetEase(Ease::InOutSine).InRealTime(ignoreTimeScale);
    if (loop) tween.SetLoops(Tween::Forever, LoopType::Yoyo);
}

void UIShakeEffect::OnEnable() {
    // A shake killed midway can leave the object off its place, so each one starts from the stored
    // position.
    object->SetLocalPosition(startPosition);
    tween = ShakePosition(Owner(), duration, {strenght, vibrato, randomness, snapping, fadeOut});
    tween.InRealTime(ignoreTimeScale);
    if (loop) tween.SetLoops(Tween::Forever);
}

REGISTER(UIScaleEffect)
REGISTER(UIShakeEffect)
REGISTER(UIAnimationCanvasFader)

}  // namespace Brennik::Tolvik
