/*
 * Starts a list of effects, at once or after a delay, and fades images as one such effect. The
 * player's routines only wait out the delays; the fade runs in a slot of its own, so cancelling
 * has to reach both.
 */
#include "ui/motion/effects.h"

#include "engine/canvas/image.h"
#include "framework/routines/value_sequence.h"

namespace Brennik::Tolvik {

namespace {

Routine ExecuteLater(Ref<Effect> effect) {
    co_await Seconds(effect->Delay());
    effect->Execute();
}

}  // namespace

void EffectPlayer::ExecuteEffects() {
    for (const Ref<Effect>& effect : effects) {
        if (effect->Delay() > 0) {
            Start(ExecuteLater(effect));
        } else {
            effect->Execute();
        }
    }
}

void EffectPlayer::CancelEffects() {
    if (!effects.empty()) StopAllRoutines();
    for (const Ref<Effect>& effect : effects) effect->Cancel();
}

void UIAlphaFadeEffect::OnCreate() {
    // Read once, before any fade changes them, so repeated fades don't compound: a full alpha of
    // 0.8 at a curve value of 0.5 gives 0.4.
    for (const Ref<Image>& target : targets) fullAlphas.push_back(target->Alpha());
}

Routine UIAlphaFadeEffect::Fade() {
    // The last value is applied too, or a fade to nothing would leave a trace.
    co_await FloatSequence().Run(0, 1, duration, [this](float progress) {
        for (size_t i = 0; i < targets.size(); ++i) {
            targets[i]->SetAlpha(fullAlphas[i] * Clamp01(curve.Evaluate(progress)));
        }
    });
    OnComplete();
}

REGISTER(EffectPlayer)
REGISTER(UIAlphaFadeEffect)

}  // namespace Brennik::Tolvik
