/*
 * Lets the player switch consent to data collection on or off, inside the menu or as a prompt of
 * its own. A press leads to SetCollectData, which passes the answer to the ads service and the
 * stored settings, and Refresh then draws the buttons from what is stored. The welcome variant
 * shares all of this and differs in the view it attaches.
 */
#include "menus/settings/privacy.h"

#include "engine/device/host.h"
#include "platform/localization/game_localization.h"
#include "progression/ads/ads_service.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

void MenuSectionSettingsPrivacyView::SetButtonStates(bool collectData) {
    onButton->SetInteractable(!collectData);
    offButton->SetInteractable(collectData);
    onMark->SetActive(collectData);
    offMark->SetActive(!collectData);
}

MenuSectionSettingsPrivacyPresenter::MenuSectionSettingsPrivacyPresenter(Ref<IPlayerProgress> progress)
    : MenuSectionPresenter(Section::SettingsPrivacy, typeid(MenuSectionSettingsPrivacyPresenter)), progress(progress) {
    // The welcome screen's view is of this type too, and may be the first.
    for (const auto& candidate : Scenes::FindAll<MenuSectionSettingsPrivacyView>()) {
        if (!candidate.As<WelcomeSettingsPrivacyView>()) SetView(candidate);
    }
}

void MenuSectionSettingsPrivacyPresenter::Refresh() {
    if (view) view->SetButtonStates(progress->Settings()->AdsConsentGiven());
}

Routine MenuSectionSettingsPrivacyPresenter::PromptSequence() {
    // The buttons are set before the view appears, so that it doesn't open with an outdated
    // answer.
    Refresh();
    Visibility(true);
    // Only Back ends the wait, so the player can change the answer several times.
    co_await WaitForEvent([](MenuSectionActions key) { return key == MenuSectionActions::Back; });
    Visibility(false);
}

void MenuSectionSettingsPrivacyPresenter::OnPresenterBroadcast(MenuSectionActions key) {
    if (key == MenuSectionActions::CollectDataOn) SetCollectData(true);
    if (key == MenuSectionActions::CollectDataOff) SetCollectData(false);
    if (key == MenuSectionActions::ReadMore) Host::OpenUrl(GameLocalization::GetURL("policy"));
}

void MenuSectionSettingsPrivacyPresenter::SetCollectData(bool collectData) {
    AdsLocator::Service()->SetConsentGiven(collectData);
    // This must come before Refresh, which reads the consent back from the settings.
    progress->Settings()->SetAdsConsent(collectData);
    Refresh();
}

WelcomeSettingsPrivacyPresenter::WelcomeSettingsPrivacyPresenter(Ref<IPlayerProgress> progress)
    : MenuSectionSettingsPrivacyPresenter(progress) {
    // The base constructor passes over views of this type, so the view is attached here.
    QuickAttachView<WelcomeSettingsPrivacyView>();
}

REGISTER(MenuSectionSettingsPrivacyView)
REGISTER(WelcomeSettingsPrivacyView)

}  // namespace Brennik::Tolvik
