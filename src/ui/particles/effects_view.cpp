/*
 * Draws interface particles through a camera of their own into a texture that an image shows.
 * Particle events make the view visible and add time to a timer; `OnUpdate` counts it down and
 * hides the view again, unless a looping effect or a lockdown holds it. Hiding also switches the
 * camera off.
 */
#include "ui/particles/effects_view.h"

#include <algorithm>

#include "engine/canvas/image.h"
#include "engine/core/time.h"
#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/render_texture.h"
#include "engine/render/particles/particle_system.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

namespace {
constexpr float LongestTimer = 5;
constexpr int FramesBetweenChecks = 60;
}  // namespace

void UICamera::MatchOrthographicSizeToScreenResolution(int width, int height) {
    const Vec2 middle = Vec2(width, height) / 2.0f;
    // The orthographic size is half the height: 1920 by 1080 gives 540, with the camera centred on
    // (960, 540).
    GetComponent<Camera>()->orthographicSize = middle.y;
    object->SetPosition(Vec3(middle, object->Position().z));
}

void UIEffectsPresenterView::OnViewCreated() {
    FitScreen();
    Visibility(false);
    allParticleEffects = GetAllInChildren<ParticleSystem>();

    const auto once = [this](auto...) { OnEffectStarted(false); };
    const auto looping = [this](auto...) { OnEffectStarted(true); };
    Screen::Resized().Add(this, &UIEffectsPresenterView::FitScreen);
    UIParticleEvents::OnEffect.Add(this, once);
    UIParticleEvents::OnEffectAtPosition.Add(this, once);
    UIParticleEvents::OnLoopingEffectAtPosition.Add(this, looping);
    UIParticleEvents::OnLoopingEffectFollowingTransform.Add(this, looping);
}

void UIEffectsPresenterView::OnVisibilityChanged(bool isVisible) { cameraReference->SetEnabled(isVisible); }

void UIEffectsPresenterView::OnEffectStarted(bool isLooping) {
    // Only ever sets the lock, so a single effect doesn't release one that a looping effect took.
    isLocked |= isLooping;
    // With the default of 3 seconds, two effects at once give 5, not 6.
    timer = std::min(timer + timeVisible, LongestTimer);
    if (!IsVisible()) Visibility(true);
}

void UIEffectsPresenterView::OnUpdate() {
    if (!IsVisible()) return;
    timer = std::max(timer - Time::Delta(), 0.0f);
    if (timer > 0) return;
    // The scan of all systems waits for the timer and then runs on one frame in 60, so a locked
    // view can outlast its last particle by up to that long.
    if (isLocked && Time::FrameCount() % FramesBetweenChecks == 0) {
        isLocked = std::any_of(allParticleEffects.begin(), allParticleEffects.end(),
                               [](const Ref<ParticleSystem>& system) { return system->IsPlaying(); });
    }
    if (!isLocked) Visibility(false);
}

void UIEffectsPresenterView::FitScreen() {
    // Camera and image must switch to the new texture together, or the image would go on showing
    // the old one.
    const auto texture = std::make_shared<RenderTexture>(glm::ivec2(Screen::Size()));
    cameraReference->SetTarget(texture);
    imageReference->SetTexture(texture);
    uiCamera->MatchOrthographicSizeToScreenResolution(Screen::Width(), Screen::Height());
}

REGISTER(UICamera)
REGISTER(UIEffectsPresenterView)

}  // namespace Brennik::Tolvik
