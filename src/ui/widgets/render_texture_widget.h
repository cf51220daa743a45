#pragma once

#include "ui/views/widget.h"

namespace Brennik::Engine {
class Camera;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

/// Shows on its image what the camera on the layer "3DUI" sees.
class UIRenderTextureWidget final : public AbstractUIWidget {
public:
    void OnWidgetEnable() override;

    /// Switches the camera and the image together.
    void SetRendering(bool value);

private:
    Ref<Camera> cameraReference;
};

}  // namespace Brennik::Tolvik
