#pragma once

#include "app/screens/loading.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "framework/services/locator.h"

namespace Brennik::Tolvik {

/// What greets the player while the interface and the sound load.
class ICustomSplash {
public:
    virtual ~ICustomSplash() = default;

    virtual Routine RunWholeSplashSequence() = 0;
};

/// No splash at all.
class CustomSplashStub final : public ICustomSplash {
public:
    Routine RunWholeSplashSequence() override { return {}; }
};

using CustomSplashLocator = Locator<ICustomSplash, CustomSplashStub>;

/// A logo with its sound, which stays for `duration` or for as long as its entrance takes.
class UISplashWidget : public AbstractUIWidget {
public:
    Routine Show();
    Routine Hide();

protected:
    void OnWidgetCreated() override { contentGroup.emplace(group); }
    virtual Routine OnShow() { return {}; }

private:
    Ref<Object> group;
    float duration = 3;
    std::string sound;
    std::optional<VisibilityGroup> contentGroup;

    REFLECT(UISplashWidget, AbstractUIWidget, group, duration, sound)
};

/// The game's logo, which pops in and later shudders.
class UISponklerSplashWidget final : public UISplashWidget {
    Routine OnShow() override;

    Ref<Object> logo;

    REFLECT(UISponklerSplashWidget, UISplashWidget, logo)
};

/// The screen of the two logos.
class CustomSplashPresenterView final : public AbstractPresenterView {
public:
    Ref<UISplashWidget> brennikSplashWidget;
    Ref<UISponklerSplashWidget> sponklerSplashWidget;

    REFLECT(CustomSplashPresenterView, AbstractPresenterView, brennikSplashWidget, sponklerSplashWidget)
};

/// Shows and hides the two logos.
class CustomSplashPresenter final : public AbstractAutoPresenter<CustomSplashPresenterView> {
public:
    CustomSplashPresenter() : AbstractAutoPresenter(typeid(CustomSplashPresenter)) {}

    /// Each ends on the next frame when the view or its widget is missing.
    Routine PlayBrennikLogoSequence();
    Routine ShowSponklerLogo();
    Routine HideSponklerLogo();
};

/// The studio's logo and then the game's, behind which the lasting scenes load.
class CustomSplash final : public Component, public ICustomSplash {
public:
    void OnCreate() override;

    Routine RunWholeSplashSequence() override;

private:
    void UpdateRenderTexture();
    Routine PlayGameLogoSequence();
    Routine LoadScenesSequence(std::vector<std::string> scenesToLoad);

    Ref<Camera> particleCameraReference;
    Ref<Image> particleImageReference;
    std::optional<CustomSplashPresenter> customSplashPresenter;
    std::optional<LoadingPresenter> loadingPresenter;

    REFLECT(CustomSplash, Component, particleCameraReference, particleImageReference)
};

}  // namespace Brennik::Tolvik
