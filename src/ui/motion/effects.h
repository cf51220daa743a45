#pragma once

#include "engine/canvas/image.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/routines/routine_slot.h"

namespace Brennik::Tolvik {

/// Something that an `EffectPlayer` sets off.
class Effect : public Component {
public:
    float Delay() const { return delay; }

    virtual void Execute() = 0;
    virtual void Cancel() = 0;

    Event<> OnComplete;

private:
    float delay = 0;  // scaled seconds

    REFLECT(Effect, Component, delay)
};

/// Runs a designer's list of effects, each after its own delay.
class EffectPlayer : public Component {
public:
    void OnDisable() override { StopAllRoutines(); }

    void ExecuteEffects();
    void CancelEffects();

private:
    std::vector<Ref<Effect>> effects;

    REFLECT(EffectPlayer, Component, effects)
};

/// Takes images along a curve, which gives the share of the alpha that each began with.
class UIAlphaFadeEffect final : public Effect {
public:
    void OnCreate() override;
    void Execute() override { routine.Replace(*this, Fade()); }
    void Cancel() override { routine.Stop(); }

private:
    Routine Fade();

    std::vector<Ref<Image>> targets;
    float duration = 1;
    Curve curve = Curve::Linear(0, 0, 1, 1);
    std::vector<float> fullAlphas;
    RoutineSlot routine;

    REFLECT(UIAlphaFadeEffect, Effect, targets, duration, curve)
};

}  // namespace Brennik::Tolvik
