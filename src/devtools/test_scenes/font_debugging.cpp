/*
 * Runs one endless routine that waits two seconds, fades the theme colour to the next in the list,
 * and begins again.
 */
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "framework/assets/custom_asset.h"
#include "framework/routines/value_sequence.h"

namespace Brennik::Tolvik {

/// Fades the theme colour through a list, to see that the texts stay readable on each.
class FontDebugging final : public Component {
    void OnStart() override { Start(FadeSequence()); }

    Routine FadeSequence() {
        // A copy, so later changes to the list are not picked up.
        const std::vector<Color> colors = themeColors->Value();
        if (colors.empty()) co_return Log::Warning("There are no theme colours to fade through");
        for (;; ++colorIndex) {
            co_await Seconds(2);
            // Each fade starts from the colour the asset holds now. The remainder wraps the index:
            // with 3 colours, index 4 is colour 1.
            co_await ColorSequence().Run(themeColor->Value(), colors[colorIndex % colors.size()], 0.15f,
                                         [this](Color color) { themeColor->SetValue(color); });
        }
    }

    Ref<CustomColorGroupAsset> themeColors;
    Ref<CustomColorAsset> themeColor;
    int colorIndex = 0;

    REFLECT(FontDebugging, Component, themeColors, themeColor, colorIndex)
};

REGISTER(FontDebugging)

}  // namespace Brennik::Tolvik
