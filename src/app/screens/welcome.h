#pragma once

#include "menus/navigation/back_watcher.h"
#include "ui/buttons/action_keys.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

/// The first screen of a new player. The back key leaves the game from here.
class WelcomeView final : public AbstractPresenterView, public IBackTrigger {
public:
    bool IsInteractable() const override { return IsVisible(); }
    void Handle() override { BackWatcher::Exit(); }
    void DisableExit() { BackWatcher::Remove(this); }

private:
    void OnViewCreated() override { BackWatcher::Add(this); }
};

/// Reports whether a new player's first choice was to play or to look at the privacy settings.
class WelcomePresenter final : public AbstractPresenter<WelcomeView, MenuSectionActions> {
public:
    WelcomePresenter() { QuickAttachView(); }

private:
    void OnPresenterBroadcast(MenuSectionActions key) override;

    bool isAnalyticsTriggered = false;
};

}  // namespace Brennik::Tolvik
