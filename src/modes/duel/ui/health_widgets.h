#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/motion/tween.h"
#include "framework/routines/routine_slot.h"
#include "ui/views/visibility_group.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

/// A duellist's name and health bar. While the bar moves, what it has lost flickers behind it.
class UIHealthWidget final : public AbstractUIWidget {
public:
    void SetName(const std::string& text);
    void SetColor(Color color) { barFillImage->SetColor(color); }
    void SetVisibility(bool value) { visibilityGroup->SetVisibility(value); }
    void SetHealth(float value, float max);
    Routine UpdateHealthSequence(float value, float max);

private:
    void OnWidgetCreated() override { visibilityGroup.emplace(Owner()); }
    void FillBars(float amount);

    Ref<Label> nameField;
    Ref<Image> barChangeImage;
    Ref<Image> barFillImage;
    Color barChangeColor = Color::Cyan;
    Curve curve = Curve::Linear(0, 0, 1, 1);

    std::optional<float> cachedValue;
    std::optional<VisibilityGroup> visibilityGroup;
    RandomStream flicker;

    REFLECT(UIHealthWidget, AbstractUIWidget, nameField, barChangeImage, barFillImage, barChangeColor, curve)
};

/// A medkit for sale, with a countdown.
class UIHealthMedkitWidget final : public AbstractUIWidget {
public:
    /// Calls back only when the time runs out.
    void Offer(int cost, float duration, std::function<void()> callback);
    void Ignore();
    Vec2 ImageSize() const { return fillImage->GetBox().Size(); }

private:
    void OnWidgetCreated() override { visibilityGroup.emplace(Owner()); }
    Routine OfferSequence(float duration, std::function<void()> callback);

    Ref<Image> fillImage;
    Ref<Label> fieldCost;

    std::optional<VisibilityGroup> visibilityGroup;
    RoutineSlot sequence;

    REFLECT(UIHealthMedkitWidget, AbstractUIWidget, fillImage, fieldCost)
};

/// What is left in the opened medkit, and how many more the player owns.
class UIHealthRefillWidget final : public AbstractUIWidget {
public:
    /// The reserve that fills the bar.
    void SetSize(float value) { size = value; }
    void SetValue(float value);
    Routine UpdateRefillValueSequence(float value);
    void SetMedkits(int count) { fieldMedkits->SetText(std::to_string(count)); }

private:
    Ref<Image> fillImage;
    Ref<Label> fieldMedkits;

    float size = 250;
    std::optional<float> cachedValue;
    RoutineSlot routine;

    REFLECT(UIHealthRefillWidget, AbstractUIWidget, fillImage, fieldMedkits)
};

}  // namespace Brennik::Tolvik
