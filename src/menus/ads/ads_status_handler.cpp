/*
 * Follows the ad service's status, and while that is Active it shows the blocking canvas and
 * loading widget.
 */
#include "menus/ads/ads_status_handler.h"

#include "platform/audio/game_audio.h"
#include "progression/records/player_records.h"
#include "ui/covers/loading_widget.h"

namespace Brennik::Tolvik {

void AdsStatusHandler::OnCreate() {
    blockingCanvas = GetInChildren<Canvas>(Include::Inactive);
    loadingWidget = GetInChildren<UILoadingWidget>(Include::Inactive);
}

void AdsStatusHandler::Initialize(Ref<IAdsService> adsService, std::shared_ptr<SettingsProgressData> savedSettings) {
    SetService(adsService);
    settings = std::move(savedSettings);
}

void AdsStatusHandler::SetService(Ref<IAdsService> value) {
    // Leaving the old service first keeps it from calling this handler later, and keeps a service
    // that is set twice from being heard twice.
    if (service) service->OnStatusChanged.RemoveAll(this);
    service = value;
    if (service) service->OnStatusChanged.Add(this, &AdsStatusHandler::OnStatusChanged);
}

void AdsStatusHandler::OnStatusChanged(AdStatus status) {
    const bool isActive = status == AdStatus::Active;
    // Comes before the early return, so the sound follows even a status that leaves the canvas as
    // it is.
    if (settings && settings->AudioMode() == 1) isActive ? GameAudio::Pause() : GameAudio::Unpause();

    if (blockingCanvas->IsEnabled() == isActive) return;
    blockingCanvas->SetEnabled(isActive);
    loadingWidget->SetVisibility(isActive);
}

REGISTER(AdsStatusHandler)

}  // namespace Brennik::Tolvik
