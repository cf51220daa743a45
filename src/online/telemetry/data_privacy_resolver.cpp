/*
 * Fetches the address of the privacy page when its button is clicked, and opens it. When the game
 * regains focus after that, the remote content is fetched again. Clicks are heard only while the
 * component is enabled, but focus changes from its creation on.
 */
#include "online/telemetry/data_privacy_resolver.h"

#include "common/dynamic_content.h"
#include "engine/device/host.h"
#include "engine/net/backend.h"

namespace Brennik::Tolvik {

REGISTER(DataPrivacyResolver)

void DataPrivacyResolver::OnCreate() {
    button = GetComponent<Button>();
    Host::FocusChanged().Add(this, &DataPrivacyResolver::OnFocusChanged);
}

void DataPrivacyResolver::OnEnable() {
    if (button) button->Clicked.Add(this, &DataPrivacyResolver::OpenDataPrivacyUrl);
}

void DataPrivacyResolver::OnDisable() {
    if (button) button->Clicked.Remove(this, &DataPrivacyResolver::OpenDataPrivacyUrl);
}

void DataPrivacyResolver::OpenDataPrivacyUrl() {
    // The button stays off until the answer comes, so a second click can't start another request.
    button->SetInteractable(false);
    Backend::FetchPrivacyPage([self = Ref(this)](const Backend::Answer& url) {
        // The component may be gone by the time the answer arrives.
        if (!self) return;
        self->button->SetInteractable(true);
        url ? self->OpenUrl(url->AsText()) : self->OnFailure("no server gave one");
    });
}

void DataPrivacyResolver::OpenUrl(const std::string& url) {
    urlOpened = Host::OpenUrl(url);
    if (!urlOpened) OnFailure("it is no web address");
}

void DataPrivacyResolver::OnFailure(std::string_view reason) {
    Log::Warning("Failed to get data privacy url: {}", reason);
}

void DataPrivacyResolver::OnFocusChanged(bool focus) {
    // The exchange clears the flag, so later focus changes don't fetch again until another page is
    // opened.
    if (focus && std::exchange(urlOpened, false)) DynamicContent::FetchFromRemote();
}

}  // namespace Brennik::Tolvik
