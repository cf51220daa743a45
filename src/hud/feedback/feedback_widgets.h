#pragma once

#include "framework/routines/routine_slot.h"
#include "ui/dialogue/hints/hint.h"
#include "ui/motion/effects.h"
#include "ui/views/fading_widget.h"

namespace Brennik::Engine {
class Image;
}

namespace Brennik::Tolvik {

/// The prompt to draw the weapon.
class UIGameplayFeedbackSimpleWidget final : public FadingWidget {
public:
    void SetVisibility(bool value);

private:
    RoutineSlot routine;
};

/// The ring over a shooter that fills until the weapon is ready again.
class UIGameplayFeedbackCooldownWidget final : public EffectPlayer, public IUIWidget {
public:
    void OnCreate() override;

    /// Showing it takes a `Trigger`.
    void Visibility(bool value);
    /// Does nothing for a wait that is too short to be worth a ring.
    void Trigger(Ref<Object> target, Ref<Camera> camera, float duration);
    void Cancel();

private:
    Routine Fill(Ref<Object> target, Ref<Camera> camera, float duration);

    Ref<Image> radialFill;
    Ref<Image> background;
    Vec3 worldSpaceOffset{-0.5f, 2.2f, 0};
    float minimumDuration = 1;

    Color backgroundColor;
    Color radialFillColor;
    RoutineHandle routine;

    REFLECT(UIGameplayFeedbackCooldownWidget, EffectPlayer, radialFill, background, worldSpaceOffset, minimumDuration)
};

/// The picture of the trigger, with a word about the weapon beside it.
class UIGameplayFeedbackShootWidget final : public FadingWidget {
public:
    void SetVisibility(bool value);
    void ShowHint(const std::string& message);
    void HideHint() { hint.Hide(); }
    void OnWidgetDisable() override;

private:
    RoutineSlot routine;
    HintHandle hint;
};

/// A row of stars of which the first few are lit.
class UISkeetProgressStarsWidget final : public AbstractUIWidget {
public:
    void SetStars(int value);

private:
    Color colorEnabled = Color::White;
    Color colorDisabled = Color::White.WithAlpha(0.5f);
    std::vector<Ref<Image>> starImages;

    int cachedStars = 0;

    REFLECT(UISkeetProgressStarsWidget, AbstractUIWidget, colorEnabled, colorDisabled, starImages)
};

}  // namespace Brennik::Tolvik
