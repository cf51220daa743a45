#pragma once

#include <memory>

#include "engine/canvas/canvas.h"
#include "progression/ads/ads_service.h"

namespace Brennik::Tolvik {

class SettingsProgressData;
class UILoadingWidget;

/// Pauses the sound and blocks all input while an ad is on its way or showing.
class AdsStatusHandler final : public Component {
public:
    void OnCreate() override;

    void Initialize(Ref<IAdsService> adsService, std::shared_ptr<SettingsProgressData> savedSettings);
    void SetService(Ref<IAdsService> value);
    void Cleanup() { Initialize(nullptr, nullptr); }

private:
    void OnStatusChanged(AdStatus status);

    Ref<Canvas> blockingCanvas;
    Ref<UILoadingWidget> loadingWidget;
    Ref<IAdsService> service;
    std::shared_ptr<SettingsProgressData> settings;
};

}  // namespace Brennik::Tolvik
