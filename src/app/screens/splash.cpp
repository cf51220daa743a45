/*
 * Plays the studio's logo and then the game's, and loads the interface and the sound while the
 * second is up. RunWholeSplashSequence awaits one step after another, so the game's logo stays for
 * as long as the load takes. The component owns both presenters and offers itself through a
 * locator, so that a caller needs only the interface.
 */
#include "app/screens/splash.h"

#include "engine/device/window.h"
#include "engine/render/gpu/render_texture.h"
#include "engine/render/particles/particle_system.h"
#include "framework/scenes/scene_helper.h"
#include "platform/audio/game_audio.h"
#include "ui/motion/tweens.h"

namespace Brennik::Tolvik {

namespace {
constexpr float FadeDuration = 0.1f;
constexpr float PopDuration = 0.24f;
constexpr float RestBeforeShake = 1.8f;
}  // namespace

Routine UISplashWidget::Show() {
    contentGroup->SetVisibility(true);
    if (!sound.empty()) GameAudio::PlayOneShot(sound);
    // Set before the entrance, which therefore counts towards the duration: of 3 seconds, an
    // entrance of 1.8 leaves 1.2 to wait. A longer entrance isn't cut short.
    const float end = Time::Now() + duration;
    co_await OnShow();
    if (Time::Now() < end) co_await Seconds(end - Time::Now());
}

Routine UISplashWidget::Hide() { return contentGroup->AnimateOut(FadeDuration); }

Routine UISponklerSplashWidget::OnShow() {
    logo->SetLocalScale(Vec3(0));
    // Not awaited: the pop runs during the rest below, which leaves the logo still for about 1.56
    // seconds before it shakes.
    Tweens::Scale(logo, Vec3(1), PopDuration, Ease::OutBack);
    co_await Seconds(RestBeforeShake);
    Tweens::Shake(logo, 20, 1, 25, 0);
}

Routine CustomSplashPresenter::PlayBrennikLogoSequence() {
    if (view && view->brennikSplashWidget) {
        co_await view->brennikSplashWidget->Show();
        co_await view->brennikSplashWidget->Hide();
    } else {
        co_await NextFrame();
    }
}

Routine CustomSplashPresenter::ShowSponklerLogo() {
    if (view && view->sponklerSplashWidget) {
        co_await view->sponklerSplashWidget->Show();
    } else {
        co_await NextFrame();
    }
}

Routine CustomSplashPresenter::HideSponklerLogo() {
    if (view && view->sponklerSplashWidget) {
        co_await view->sponklerSplashWidget->Hide();
    } else {
        co_await NextFrame();
    }
}

void CustomSplash::OnCreate() {
    customSplashPresenter.emplace();
    loadingPresenter.emplace();
    // Called once by hand, because the signal only tells of later changes.
    UpdateRenderTexture();
    Screen::Resized().Add(this, &CustomSplash::UpdateRenderTexture);
    // Registered last, so that whoever finds the splash finds its presenters ready.
    CustomSplashLocator::SetService(Ref<ICustomSplash>(this));
}

void CustomSplash::UpdateRenderTexture() {
    // The texture is made for one screen size, so a resize needs a new one. Camera and image must
    // get the same one, or the image would go on showing the old picture.
    const auto texture = std::make_shared<RenderTexture>(glm::ivec2(Screen::Size()));
    particleCameraReference->SetTarget(texture);
    particleImageReference->SetTexture(texture);
}

Routine CustomSplash::RunWholeSplashSequence() {
    co_await customSplashPresenter->ShowSequence();
    co_await customSplashPresenter->PlayBrennikLogoSequence();
    co_await PlayGameLogoSequence();
    co_await LoadScenesSequence({"Application-UI", "Audio"});
    co_await customSplashPresenter->HideSponklerLogo();
    co_await customSplashPresenter->HideSequence();
}

Routine CustomSplash::PlayGameLogoSequence() {
    // The particles start as soon as this is called; the logo's routine is handed to the caller to
    // await.
    for (const Ref<ParticleSystem>& particles : GetAllInChildren<ParticleSystem>()) particles->Play();
    return customSplashPresenter->ShowSponklerLogo();
}

Routine CustomSplash::LoadScenesSequence(std::vector<std::string> scenesToLoad) {
    co_await loadingPresenter->SetModeSequence(LoadingMode::Full);
    co_await Helpers::SceneHelper::LoadScenes(scenesToLoad,
                                              [this](float progress) { loadingPresenter->SetProgress(progress); });
    // This includes the second for which the cover lingers, so the game's logo leaves only after
    // the cover has.
    co_await loadingPresenter->SetModeSequence(LoadingMode::Background);
}

REGISTER(UISplashWidget)
REGISTER(UISponklerSplashWidget)
REGISTER(CustomSplashPresenterView)
REGISTER(CustomSplash)

}  // namespace Brennik::Tolvik
