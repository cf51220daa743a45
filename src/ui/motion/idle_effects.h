#pragma once

#include "engine/canvas/group.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"
#include "framework/routines/value_sequence.h"

namespace Brennik::Tolvik {

/// Makes its object swell and shrink while it is enabled.
class UIScaleEffect final : public Component {
public:
    void OnCreate() override { startScale = object->LocalScale(); }
    void OnEnable() override;
    void OnDisable() override { tween.Kill(); }

private:
    float strenght = 0.1f;
    float frequency = 1;  // seconds for each way
    bool ignoreTimeScale = true;
    bool loop = true;
    Vec3 startScale{1};
    Tween tween;

    REFLECT(UIScaleEffect, Component, strenght, frequency, ignoreTimeScale, loop)
};

/// Makes its object tremble while it is enabled, each time from where it was made.
class UIShakeEffect final : public Component {
public:
    void OnCreate() override { startPosition = object->LocalPosition(); }
    void OnEnable() override;
    void OnDisable() override { tween.Kill(); }

private:
    float duration = 1;
    float strenght = 2;
    int vibrato = 15;
    float randomness = 90;
    bool snapping = true;
    bool fadeOut = false;
    bool ignoreTimeScale = true;
    bool loop = true;
    Vec3 startPosition;
    Tween tween;

    REFLECT(UIShakeEffect, Component, duration, strenght, vibrato, randomness, snapping, fadeOut, ignoreTimeScale, loop)
};

/// Marks what moves an interface element about.
class IUIAnimation {
public:
    virtual ~IUIAnimation() = default;
};

/// Holds a fade ready for the group on its object, for whoever animates that.
class UIAnimationCanvasFader final : public Component, public IUIAnimation {
public:
    void OnCreate() override { canvasGroup = GetComponent<Group>(); }

private:
    FloatSequence sequence;
    Ref<Group> canvasGroup;

    REFLECT(UIAnimationCanvasFader, Component)
};

}  // namespace Brennik::Tolvik
