#pragma once

#include "engine/canvas/button.h"
#include "menus/navigation/section_presenter.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

/// The two answers to whether data may be collected; the one that holds can't be pressed.
class MenuSectionSettingsPrivacyView : public AbstractPresenterView {
public:
    void SetButtonStates(bool collectData);

private:
    Ref<Button> onButton;
    Ref<Button> offButton;
    Ref<Object> onMark;
    Ref<Object> offMark;

    REFLECT(MenuSectionSettingsPrivacyView, AbstractPresenterView, onButton, offButton, onMark, offMark)
};

/// The same, over the welcome screen.
class WelcomeSettingsPrivacyView final : public MenuSectionSettingsPrivacyView {};

/// Lets the player give or refuse consent to personalised ads.
class MenuSectionSettingsPrivacyPresenter : public MenuSectionPresenter<MenuSectionSettingsPrivacyView> {
public:
    explicit MenuSectionSettingsPrivacyPresenter(Ref<IPlayerProgress> progress);

    bool IsHidden() const override { return true; }
    void Refresh() override;
    /// Shows it outside the menu, until its back button is pressed.
    Routine PromptSequence();

private:
    void OnPresenterBroadcast(MenuSectionActions key) override;
    void SetCollectData(bool collectData);

    Ref<IPlayerProgress> progress;
};

/// The privacy settings as the welcome screen offers them.
class WelcomeSettingsPrivacyPresenter final : public MenuSectionSettingsPrivacyPresenter {
public:
    explicit WelcomeSettingsPrivacyPresenter(Ref<IPlayerProgress> progress);
};

}  // namespace Brennik::Tolvik
