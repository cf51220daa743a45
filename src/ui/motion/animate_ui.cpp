/*
 * Moves an image along curves from a point to a target, in a routine that `Animate` restarts and
 * that stops early if the target dies.
 */
#include "ui/motion/animate_ui.h"

#include "engine/canvas/image.h"
#include "engine/core/time.h"

namespace Brennik::Tolvik {

void AnimateUI::Animate(Vec2 source) {
    if (!target) return;
    StopAllRoutines();
    Start(Fly(source));
}

Routine AnimateUI::Fly(Vec2 source) {
    for (float elapsed = 0; elapsed < duration && target;) {
        elapsed = std::min(elapsed + Time::Delta(), duration);
        const float t = elapsed / duration;
        // Measured anew each frame, so the path bends towards a target that moves.
        const Vec2 way = Vec2(target->Position()) - source;
        object->SetPosition(Vec3(source + way * Vec2(x.Evaluate(t), y.Evaluate(t)), 0));
        object->SetLocalScale(startScale * size.Evaluate(t));
        GetComponent<Image>()->SetAlpha(alpha.Evaluate(t));
        co_await NextFrame();
    }
    if (target) object->SetPosition(target->Position());
}

REGISTER(AnimateUI)

}  // namespace Brennik::Tolvik
