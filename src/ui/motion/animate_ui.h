#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Flies the image on its object from a screen point to a target, which may move meanwhile.
class AnimateUI final : public Component {
public:
    void OnCreate() override { startScale = object->LocalScale(); }

    void SetTarget(Ref<Object> value) { target = value; }
    void SetDuration(float seconds) { duration = seconds; }
    /// Replaces a flight under way; without a target, nothing.
    void Animate(Vec2 source);

private:
    Routine Fly(Vec2 source);

    Ref<Object> target;
    float duration = 2;
    Curve x = Curve::EaseInOut(0, 0, 1, 1);
    Curve y = Curve::EaseInOut(0, 0, 1, 1);
    Curve alpha = Curve::Constant(1);
    Curve size = Curve::Constant(1);
    Vec3 startScale{1};

    REFLECT(AnimateUI, Component, target, duration, x, y, alpha, size)
};

}  // namespace Brennik::Tolvik
