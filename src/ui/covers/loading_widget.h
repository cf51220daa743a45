#pragma once

#include <limits>
#include <optional>

#include "engine/canvas/label.h"
#include "engine/motion/tween.h"
#include "ui/views/visibility_group.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

/// The logo and the percentage of a loading screen, which show only when a load takes long enough to need them.
class UILoadingWidget final : public AbstractUIWidget {
public:
    void OnWidgetDisable() override;

    bool Visibility() const { return contentGroup && contentGroup->IsVisible(); }
    void SetVisibility(bool value);
    /// From 0 to 1, once a frame. A value below the last one begins a new load.
    void SetProgress(float progress);

protected:
    void OnWidgetCreated() override { contentGroup.emplace(group); }

private:
    Ref<Label> progressText;
    Ref<Object> group;
    float delayUntilProgressbar = 2;  // real seconds, like the next
    float delayUntilLogo = 0.3f;
    float progressThreshold = 0.9f;  // beyond it the logo no longer comes
    Vec3 scaleOut{0.85f};
    std::optional<VisibilityGroup> contentGroup;
    float cachedProgress = std::numeric_limits<float>::max();
    float timer = 0;

    REFLECT(UILoadingWidget, AbstractUIWidget, progressText, group, delayUntilProgressbar, delayUntilLogo,
            progressThreshold, scaleOut)
};

}  // namespace Brennik::Tolvik
