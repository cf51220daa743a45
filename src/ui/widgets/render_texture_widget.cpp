/*
 * Connects a camera to an image through a texture: the camera draws into it and the image displays
 * it.
 */
#include "ui/widgets/render_texture_widget.h"

#include "engine/canvas/image.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/render_texture.h"
#include "engine/scene/scene.h"

namespace Brennik::Tolvik {

void UIRenderTextureWidget::OnWidgetEnable() {
    // Takes the first camera found on the layer. If there is none, the image's texture is left
    // alone.
    for (const Ref<Camera>& camera : Scenes::FindAll<Camera>()) {
        if (camera->Owner()->GetLayer() != Layer::Named("3DUI")) continue;
        cameraReference = camera;
        // A new texture at each enable, with the screen's size at that moment.
        camera->SetTarget(std::make_shared<RenderTexture>(glm::ivec2(Screen::Size())));
        GetComponent<Image>()->SetTexture(camera->Target());
        return;
    }
}

void UIRenderTextureWidget::SetRendering(bool value) {
    if (cameraReference) cameraReference->SetEnabled(value);
    GetComponent<Image>()->SetEnabled(value);
}

REGISTER(UIRenderTextureWidget)

}  // namespace Brennik::Tolvik
