#pragma once

#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Engine {
class ParticleSystem;
}

namespace Brennik::Tolvik {

/// Makes the camera beside it see the screen's pixels, one to a unit.
class UICamera final : public Component {
public:
    void MatchOrthographicSizeToScreenResolution(int width, int height);
};

/// Shows the interface's particles above all screens, and costs nothing while there are none.
class UIEffectsPresenterView final : public AbstractPresenterView {
public:
    void OnUpdate() override;

    /// While locked it stays until the last particle has died.
    void OnLockdownChanged(bool value) { isLocked = value; }

protected:
    void OnViewCreated() override;
    void OnVisibilityChanged(bool isVisible) override;

private:
    void OnEffectStarted(bool isLooping);
    void FitScreen();

    Ref<Camera> cameraReference;
    Ref<UICamera> uiCamera;
    Ref<Image> imageReference;
    float timeVisible = 3;  // seconds that each effect adds
    float timer = 0;
    bool isLocked = false;
    std::vector<Ref<ParticleSystem>> allParticleEffects;

    REFLECT(UIEffectsPresenterView, AbstractPresenterView, cameraReference, uiCamera, imageReference, timeVisible)
};

}  // namespace Brennik::Tolvik
