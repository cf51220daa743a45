/*
 * Moves a content box inside a view by drag, wheel and glide. While a finger holds the content,
 * `grip` is set and `OnDrag` places it directly, measuring a smoothed velocity on the way. Once
 * `grip` is gone, `OnLateUpdate` spends that velocity and pulls the content back from beyond its
 * ends. `Overshoot` defines those ends for both.
 */
#include "engine/canvas/scroll_view.h"

namespace Brennik::Engine {
namespace {

// Rates are per second, lengths in canvas units.
constexpr float Friction = 3.5f;
constexpr float FrictionBeyondEnds = 28;
constexpr float ReturnRate = 14;
constexpr float VelocitySmoothing = 20;
constexpr float RestingSpeed = 4;
constexpr float RestingOvershoot = 0.1f;
// At 0.35, a finger 100 units past an end shows the content 35 units past it.
constexpr float Give = 0.35f;  // how much of a drag beyond its ends it follows
constexpr float WheelDistance = 260;

}  // namespace

REGISTER(ScrollView)

void ScrollView::OnDragBegin(Vec2 point) { grip = Content()->Position() - Vec2(object->ToLocal(Vec3(point, 0))); }

void ScrollView::OnDrag(Vec2 point) {
    if (!grip) return;
    const Vec2 before = Content()->Position();
    // Finger and grip are both in the view's own space, so the content keeps its offset from the
    // finger at any canvas scale.
    const Vec2 wanted = Vec2(object->ToLocal(Vec3(point, 0))) + *grip;
    const Vec2 step = (wanted - Overshoot(wanted) * (1 - Give) - before) * Axes();
    Content()->SetPosition(before + step);
    // A frame without elapsed time would divide by zero.
    if (Time::RealDelta() > 0)
        velocity = Lerp(velocity, step / Time::RealDelta(), VelocitySmoothing * Time::RealDelta());
}

void ScrollView::OnWheel(Vec2 notches) {
    // With only a horizontal direction, the ordinary vertical wheel scrolls sideways too.
    const Vec2 direction = vertical ? -notches : Vec2(notches.y - notches.x, 0);
    // A speed that decays at rate `Friction` covers speed / `Friction` in total, so one notch adds
    // 260 * 3.5 = 910 units per second and glides about 260 units.
    velocity += direction * Axes() * WheelDistance * Friction;
}

void ScrollView::OnLateUpdate() {
    if (grip || !content) return;
    const float delta = Time::RealDelta();
    Vec2 position = Content()->Position();
    const Vec2 overshoot = Overshoot(position) * Axes();
    if (velocity == Vec2(0) && overshoot == Vec2(0)) return;

    for (const int axis : {0, 1}) {
        velocity[axis] *= std::exp(-(overshoot[axis] == 0 ? Friction : FrictionBeyondEnds) * delta);
        if (std::abs(velocity[axis]) < RestingSpeed) velocity[axis] = 0;
        // The share of the overshoot that survives this frame: about 0.79 at 60 frames per second.
        // The exponential keeps the return equally quick at other frame rates, and a tiny
        // remainder is removed at once.
        const float kept = std::abs(overshoot[axis]) < RestingOvershoot ? 0 : std::exp(-ReturnRate * delta);
        position[axis] += velocity[axis] * delta - overshoot[axis] * (1 - kept);
    }
    Content()->SetPosition(position);
}

void ScrollView::OnValidate() {
    if (!content || content->Parent() != object || !(horizontal || vertical)) {
        throw ContentError(fmt::format("the scroll view '{}' needs a child as its content, and a direction", Name()));
    }
}

Vec2 ScrollView::Overshoot(Vec2 position) const {
    const Rect view = Viewport().LocalRect();
    const Rect held = Content()->LocalRect();
    // Where the content lies when its position is zero; scrolling doesn't change it.
    const Vec2 home = Vec2(content->LocalPosition()) - Content()->Position();
    // With a view from 0 to 100, content from 0 to 300 and home 0, positions run from -200 to 0,
    // so -250 overshoots by -50. Content that fits gets 0 for both limits and stays put.
    const Vec2 lowest = glm::min(view.max - (home + held.max), 0.0f);
    const Vec2 highest = glm::max(view.min - (home + held.min), 0.0f);
    return position - glm::clamp(position, lowest, highest);
}

}  // namespace Brennik::Engine
