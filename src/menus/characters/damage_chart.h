#pragma once

#include <string>
#include <vector>

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"

namespace Brennik::Tolvik {

/// One row of the damage chart: a body area, and how hard a hit there counts.
class UIDamageChartBar final : public Component {
public:
    /// Any multiplier above 0 fills at least a fifth, and 3 fills it all.
    static float NormalizeValue(float multiplier);

    void SetHitZone(std::string hitZone) { textField->SetText(std::move(hitZone)); }
    float FillValue() const { return bar->FillAmount(); }
    void SetFillValue(float multiplier) { bar->SetFillAmount(NormalizeValue(multiplier)); }

private:
    Ref<Image> bar;
    Ref<Label> textField;

    REFLECT(UIDamageChartBar, Component, bar, textField)
};

/// Shows where a character is soft.
class UIDamageChartWidget final : public Component {
public:
    struct Zone {
        std::string label;
        float multiplier = 1;
    };

    /// As many as it has bars for.
    void RefreshDamageChartBar(const std::vector<Zone>& zones);

private:
    std::vector<Ref<UIDamageChartBar>> bars;

    REFLECT(UIDamageChartWidget, Component, bars)
};

}  // namespace Brennik::Tolvik
