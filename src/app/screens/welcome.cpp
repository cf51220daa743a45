/*
 * Reports the first choice on the welcome screen once, and stops the back key from leaving the
 * game after a visit to the privacy settings.
 */
#include "app/screens/welcome.h"

#include "platform/services/analytics.h"

namespace Brennik::Tolvik {

void WelcomePresenter::OnPresenterBroadcast(MenuSectionActions key) {
    const bool isPrivacy = key == MenuSectionActions::Privacy;
    if (!std::exchange(isAnalyticsTriggered, true)) {
        AnalyticsLocator::Service()->TriggerGdprActionEvent(isPrivacy ? GdprAction::ChangeSettings : GdprAction::Play);
    }
    if (isPrivacy) view->DisableExit();
}

REGISTER(WelcomeView)

}  // namespace Brennik::Tolvik
