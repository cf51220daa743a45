/*
 * Animates a duel's health bar, a medkit offer with its countdown, and the reserve left in an
 * opened medkit. A new value or offer starts a routine that moves the images over several frames
 * and takes the place of the one before it, so the latest call wins. Both bars remember the last
 * value they were sent and skip a repeat of it. An offer ends in its callback, which `Ignore`
 * prevents by stopping the routine.
 */
#include "modes/duel/ui/health_widgets.h"

#include "engine/core/unicode.h"
#include "framework/routines/value_sequence.h"
#include "platform/localization/game_localization.h"
#include "ui/motion/tweens.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

REGISTER(UIHealthWidget)
REGISTER(UIHealthMedkitWidget)
REGISTER(UIHealthRefillWidget)

namespace {

constexpr float BarTime = 0.25f;
constexpr float PopTime = 0.25f;
constexpr float FadeTime = 0.1f;

}  // namespace

void UIHealthWidget::SetName(const std::string& text) { nameField->SetText(Unicode::ToUpper(text)); }

void UIHealthWidget::SetHealth(float value, float max) {
    // The sequence records the value itself; setting `cachedValue` here as well would make it
    // return at once.
    if (value == cachedValue) return;
    StopAllRoutines();
    Start(UpdateHealthSequence(value, max));
}

Routine UIHealthWidget::UpdateHealthSequence(float value, float max) {
    if (std::exchange(cachedValue, value) == value) co_return;
    // Starts from the fill on show, not from the old value, so a change that interrupts another
    // carries on from where the bar stands.
    const float source = barFillImage->FillAmount();
    const float target = value / max;
    FillBars(source);
    if (source > 0 && source < target) {
        UIParticleEvents::TriggerEffectAtPosition(UIParticleEffect::HealthRefill, barFillImage->Owner()->Position());
    }
    for (float time = 0; time < BarTime; co_await NextFrame()) {
        time += Time::Delta();
        // The rear bar stays at `source` meanwhile, so a drop from 1 to 0.5 bares a growing strip
        // of it. Clamped because the last frame overshoots: 0.26 s of 0.25 s would give 1.04.
        barFillImage->SetFillAmount(Lerp(source, target, curve.Evaluate(Clamp01(time / BarTime))));
        barChangeColor.a = flicker.Value();
        barChangeImage->SetColor(barChangeColor);
    }
    FillBars(target);
}

void UIHealthWidget::FillBars(float amount) {
    barFillImage->SetFillAmount(amount);
    barChangeImage->SetFillAmount(amount);
}

void UIHealthMedkitWidget::Offer(int cost, float duration, std::function<void()> callback) {
    const std::string coin = GameLocalization::GetSpriteSymbol(GameLocalization::SpriteSymbols::SponklerCoinSmall);
    fieldCost->SetText(fmt::format("{0}{1}", coin, cost));
    sequence.Replace(*this, OfferSequence(duration, std::move(callback)));
}

void UIHealthMedkitWidget::Ignore() {
    sequence.Stop();
    visibilityGroup->SetVisibility(false);
}

Routine UIHealthMedkitWidget::OfferSequence(float duration, std::function<void()> callback) {
    object->SetLocalScale(Vec3(0));
    visibilityGroup->SetVisibility(true);
    Tweens::Scale(object, Vec3(1), PopTime, Ease::InOutBounce);
    co_await FloatSequence().Run(1, 0, duration, [this](float left) { fillImage->SetFillAmount(left); });
    Tweens::Scale(object, Vec3(0), PopTime, Ease::InOutBounce);
    // Only the fade is awaited before the callback, not the longer shrink.
    co_await visibilityGroup->AnimateOut(FadeTime);
    callback();
}

void UIHealthRefillWidget::SetValue(float value) {
    // Anything above `size` counts as full: with a size of 250, going from 300 to 280 changes
    // nothing.
    if (std::min(size, value) != cachedValue) routine.Replace(*this, UpdateRefillValueSequence(value));
}

Routine UIHealthRefillWidget::UpdateRefillValueSequence(float value) {
    const float target = std::min(size, value);
    const std::optional<float> source = std::exchange(cachedValue, target);
    if (source == target) co_return;
    // The first value has no source, so the bar grows from 0 without an effect.
    if (source) {
        const auto effect =
            target < source ? UIParticleEffect::InGameMedkitDrain : UIParticleEffect::InGameMedkitRefill;
        UIParticleEvents::TriggerEffectAtPosition(effect, fillImage->Owner()->Position());
    }
    co_await FloatSequence().Run(source.value_or(0), target, BarTime,
                                 [this](float shown) { fillImage->SetFillAmount(size > 0 ? shown / size : 0); });
}

}  // namespace Brennik::Tolvik
