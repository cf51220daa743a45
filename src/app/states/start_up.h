#pragma once

#include "app/application.h"
#include "app/screens/welcome.h"
#include "menus/settings/privacy.h"

namespace Brennik::Tolvik {

/// Reads and repairs the save, and sets the picture's quality.
class ApplicationBootState final : public ApplicationStateMachine::State {
public:
    void Enter() override;

private:
    /// False when the saved choice still holds.
    bool AutoDetectAndApplyQuality(SettingsProgressData& settings) const;
    void ApplySavedQuality(const SettingsProgressData& settings) const;
};

/// Installs the services, runs the splash and decides where the player goes first.
class ApplicationLoadState final : public ApplicationStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;
    void Exit() override;

private:
    Routine SplashScreenSequence();
    Routine ValidateLanguage();
    Routine InstallServices();
};

/// Greets a new player, who may look at the privacy settings before playing.
class ApplicationWelcomeState final : public ApplicationStateMachine::EnumeratorState {
public:
    void Enter() override;
    Routine Enumerator() override;

private:
    std::optional<WelcomePresenter> welcomePresenter;
    MenuSectionActions presenterActionKey = MenuSectionActions::None;
    std::optional<WelcomeSettingsPrivacyPresenter> privacyPresenter;
};

}  // namespace Brennik::Tolvik
