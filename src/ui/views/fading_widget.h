#pragma once

#include <optional>

#include "ui/views/visibility_group.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

/// A widget that shows and hides by itself, inside its view. It starts hidden.
class FadingWidget : public AbstractUIWidget {
protected:
    void OnWidgetCreated() override { visibilityGroup.emplace(Owner()); }

    std::optional<VisibilityGroup> visibilityGroup;
};

}  // namespace Brennik::Tolvik
