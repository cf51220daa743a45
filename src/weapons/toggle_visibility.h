#pragma once

#include "engine/render/renderer.h"

namespace Brennik::Tolvik {

class IToggleVisibility {
public:
    virtual ~IToggleVisibility() = default;
    virtual void SetVisibility(bool state) = 0;
};

/// Shows and hides a weapon or a character by switching its renderers.
class ToggleVisibilityRenderer : public Component, public IToggleVisibility {
public:
    void SetVisibility(bool state) override;
    bool IsControllingChildren() const { return includeChildren; }

private:
    bool includeChildren = false;
    std::vector<Ref<Renderer>> renderers;

    REFLECT(ToggleVisibilityRenderer, Component, includeChildren, renderers)
};

}  // namespace Brennik::Tolvik
