/*
 * Moves objects by curves and sine waves, a step each frame. Positions and scales are worked out
 * afresh from a stored origin, so they gather no drift, while the sine rotation builds on the last
 * frame's.
 */
#include "props/targets/target_motion.h"

#include "engine/render/debug/debug_draw.h"

namespace Brennik::Tolvik {

REGISTER(AnimateTransform)
REGISTER_COMMAND(AnimateTransform, Animate)
REGISTER_COMMAND(AnimateTransform, AnimateLocalPosition)
REGISTER_COMMAND(AnimateTransform, AnimateLocalScale)
REGISTER(SineWaveMotion)
REGISTER(FloatingTargetBehaviour)

void AnimateTransform::OnCreate() {
    if (!target) target = Owner();
    positionOrigin = target->LocalPosition();
    scaleOrigin = target->LocalScale();
}

void AnimateTransform::Animate() { Play(animatePosition, animateScale); }

void AnimateTransform::Play(bool position, bool scale) {
    // This halts both routines, so asking for scale alone also stops a running move where it is.
    StopAllRoutines();
    if (position) {
        moving =
            Start(Follow(positionCurve, positionDuration, positionOrigin, positionStrenght, &Object::SetLocalPosition));
    }
    if (scale) scaling = Start(Follow(scaleCurve, scaleDuration, scaleOrigin, scaleStrenght, &Object::SetLocalScale));
}

Routine AnimateTransform::Follow(Curve curve, float duration, Vec3 origin, Vec3 strength, void (Object::*set)(Vec3)) {
    for (float time = 0; time < duration;) {
        // The clamp makes the last step read the curve at exactly 1: at 0.48 of 0.5 s, a frame of
        // 0.03 s gives 0.5. A duration of 0 never gets here, so nothing divides by it.
        time = std::min(time + Time::Delta(), duration);
        ((*target).*set)(origin + strength * curve.Evaluate(time / duration));
        co_await NextFrame();
    }
}

void SineWaveMotion::OnUpdate() {
    // With no time passing, the sine may still be non-zero, and the rotation would keep turning.
    if (!active || Time::Delta() == 0) return;
    if (Does(SineMotion::Position)) {
        object->SetPosition(origin + Normalized(position) * strenght * std::sin(Time::Now() * frequency));
    }
    if (Does(SineMotion::Rotation)) {
        object->SetLocalRotation(object->LocalRotation() * FromEuler(rotation * std::sin(Time::Now())));
    }
}

void SineWaveMotion::OnGizmosSelected() {
    if (!Does(SineMotion::Position)) return;
    Gizmos::SetColor(Color::Magenta);
    Gizmos::Line(object->Position() - position * strenght, object->Position() + position * strenght);
}

void SineWaveMotion::Restore() {
    object->SetLocalPosition({});
    object->SetLocalRotation({});
    active = false;
}

void FloatingTargetBehaviour::OnUpdate() {
    progress += Time::Delta();
    object->SetPosition(origin + size * curve.Evaluate(progress * speed));
}

}  // namespace Brennik::Tolvik
