/*
 * Runs the ads service with settings of its own and shows a button for a rewarded ad beside the
 * captured log. The service is put in AdsLocator on creation, so that Setup can hand it to the
 * scene's status handler and listen for its status. That status decides whether the GUI is drawn
 * at all.
 */
#include "devtools/workbenches/rigs/log_capture.h"
#include "devtools/workbenches/workbench.h"
#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "engine/scene/scene.h"
#include "menus/ads/ads_status_handler.h"
#include "progression/ads/paced_ads_service.h"
#include "progression/records/player_records.h"

namespace Brennik::Tolvik {

/// Collects the log as coloured text while it is enabled.
class LogHelper final : public Component {
public:
    // Gives an empty text while disabled, when there is no capture to read.
    std::string Get() const { return log ? log->Text() : ""; }

    void OnEnable() override { log.emplace(); }
    // Ends the capture and drops its text, so enabling again starts from an empty log.
    void OnDisable() override { log.reset(); }

private:
    std::optional<LogCapture> log;
};

/// Runs the real ads service alone, with short cooldowns, beside what it logs.
class AdsWorkbench final : public AbstractWorkbench {
public:
    void OnCreate() override {
        // Must happen before Setup, which takes the service from the locator.
        AdsLocator::SetService(std::make_shared<AdsService>(0, false));
        AdsLocator::Service()->SetAdsConfig(
            {.ShopGiftUnlockCooldown = 0.5f, .ShopGiftWatchLimit = 5, .AdsWarmupTimeSeconds = 3});
    }
    // Empties the locator, which would otherwise still hold this service after the workbench is
    // gone.
    void OnDestroy() override { AdsLocator::Clear(); }

    Routine Setup() override {
        Scenes::Find<AdsStatusHandler>()->Initialize(AdsLocator::Service(), std::make_shared<SettingsProgressData>());
        logger = GetComponent<LogHelper>();
        // Keeps the last reported status, because the GUI is redrawn from it rather than told of
        // changes.
        AdsLocator::Service()->OnStatusChanged.Add(this, [this](AdStatus value) { status = value; });
        co_await NextFrame();
    }
    std::vector<WorkbenchAction> Actions() override { return {}; }

private:
    void OnGUIWorkbench() override {
        // The developer GUI lies over every canvas, and would hide the ad.
        if (status == AdStatus::Active) return;

        const Vec2 screen = Screen::Size();
        const Gui::Group area = Gui::Area({Vec2(8), screen - 8.0f});
        const Gui::Group row = Gui::Row({.grow = 1});
        {
            const Ref<IAdsService> ads = AdsLocator::Service();
            const Gui::Group column = Gui::Column({.width = 0.3f * screen.x});
            // Sizes are shares of the screen: at a height of 1000 the button is 80 high with text
            // of 40. It is greyed out whenever the service says that no shop gift ad can be
            // watched.
            const Gui::Style style{
                .height = 0.08f * screen.y, .fontSize = 0.04f * screen.y, .enabled = ads->CanWatchAdForShopGift()};
            // Showing the ad is a routine, so a press has to start it; the GUI call itself can't
            // wait for it.
            if (Gui::Button("Watch Ad For Shop Gift", style)) Start(ads->ShowRewardedAdForShopGift());
        }
        const Gui::Group scroll = Gui::ScrollView();
        // The logger is found in Setup, so a frame drawn before then shows an empty panel.
        Gui::Panel(logger ? logger->Get() : "", {.grow = 1, .fontSize = 0.04f * screen.y, .align = Gui::Align::Left});
    }

    Ref<LogHelper> logger;
    AdStatus status = AdStatus::Inactive;
};

REGISTER(LogHelper)
REGISTER(AdsWorkbench)

}  // namespace Brennik::Tolvik
