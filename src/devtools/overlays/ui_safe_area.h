#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

ENUMERATION(UISafeAreaType, Full, Safe, Section)

struct UISafeAreaItem {
    Color color;
    UISafeAreaType type = UISafeAreaType::Full;

    REFLECT_RECORD(color, type)
};

/// Tints the parts of the screen that layouts must keep to.
class UISafeArea final : public Component {
public:
    /// In pixels from the top left.
    static Rect AreaOf(UISafeAreaType type);
    void OnGui() override;

private:
    std::vector<UISafeAreaItem> areas;

    REFLECT(UISafeArea, Component, areas)
};

}  // namespace Brennik::Tolvik
