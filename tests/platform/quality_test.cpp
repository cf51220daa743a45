/*
 * Checks how a device is given a quality level and what that level does to the renderer, the
 * resolution and the pace of frames. The chooser turns a device's measures into a level, and the
 * settings helper applies a level together with the extra data for it. The tests rely on a native
 * screen of 1280x720 that stays as it was while the window is resized; the scaled resolution
 * follows the window.
 */
#include "engine/device/host.h"
#include "engine/device/window.h"
#include "platform/quality/memory.h"
#include "platform/quality/quality_chooser.h"
#include "platform/quality/screen_utils.h"
#include "support/world_test.h"

namespace Brennik::Quality {
namespace {

class QualityTest : public WorldTest {
protected:
    Ref<QualityChooserConfig> config = LoadAsset<QualityChooserConfig>("quality/chooser");
    Ref<ExtraQualitySettings> extra = LoadAsset<ExtraQualitySettings>("quality/extra");
};

TEST_F(QualityTest, DevicesGetTheLevelThatTheyCanCarry) {
    constexpr int software = DeviceConfig::SoftwareShaderLevel, hardware = DeviceConfig::HardwareShaderLevel;
    // Three cases describe the same device and differ in the seventh value alone: without it the
    // level is 2, with 500 it is 1 and with 6000 it is 3.
    const std::pair<DeviceConfig, int> cases[]{
        {{1920, 1080, 16000, 8, 3200, hardware}, 3},     {{1920, 1080, 4000, 4, 2000, hardware}, 2},
        {{3840, 2160, 8000, 8, 2400, hardware}, 1},      {{1280, 720, 16000, 8, 2400, software}, 1},
        {{1920, 1080, 8000, 4, 2400, software}, 0},      {{1920, 1080, 16000, 8, 3200, software}, 0},
        {{1280, 720, 64000, 32, 4000, software}, 1},     {{1280, 720}, 3},  // reports nothing
        {{1920, 1080, 4000, 4, 2000, hardware, 500}, 1}, {{1920, 1080, 4000, 4, 2000, hardware, 6000}, 3},
    };
    for (const auto& [device, level] : cases) {
        EXPECT_EQ(QualityChooser(config, device, extra).DetermineQualityLevel(), level)
            << device.width << " " << device.sram;
    }
    EXPECT_EQ(config->QualityLevelCount(), int(QualityLevels::Get().All().size()));

    // Two multipliers don't match the number of levels, and the chooser answers -1 where this
    // device got 3 before. This comes last because it changes the config that the cases above are
    // judged by.
    config->levelMultipliers = {1, 1};
    EXPECT_EQ(QualityChooser(config, cases[0].first, extra).DetermineQualityLevel(), -1);
}

TEST_F(QualityTest, ALevelSetsTheRendererAndOnlyChangesOfResolutionAreAnnounced) {
    std::vector<int> widths;
    ScreenEvents::OnResolutionChanged().Add(this, [&](int width, int) { widths.push_back(width); });
    QualitySettingsHelper::ChangeQualitySettings(-1, extra);
    QualitySettingsHelper::ChangeQualitySettings(0, extra);
    EXPECT_EQ(RenderSettings::Current().shadows, ShadowQuality::Off);
    Screen::Resize(1600, 900);
    QualitySettingsHelper::ChangeQualitySettings(7, extra);
    EXPECT_EQ(QualityLevels::Get().Current(), 3);
    // Four steps give three notices. Level -1 is taken as 0 and brings 1280 down to 800, a share
    // of 0.625; level 0 again changes nothing; the resize gives 1600 x 0.625 = 1000; level 7 is
    // taken as the highest, 3, with the full 1600.
    EXPECT_EQ(widths, std::vector({800, 1000, 1600}));
}

TEST_F(QualityTest, ALevelsFrameRateIsWhatTheFramesArePacedBy) {
    // Rate times frames is 60 where the rate divides it, as in 30 x 2 and 20 x 3. Other rates, and
    // -1, give one frame per picture. 30 comes again at the end to show that -1 leaves nothing
    // behind.
    const std::pair<int, int> framesPerPicture[]{{30, 2}, {20, 3}, {60, 1}, {45, 1}, {144, 1}, {-1, 1}, {30, 2}};
    for (const auto& [rate, frames] : framesPerPicture) {
        QualitySettingsHelper::ApplyExtraQualitySettings({.targetFrameRate = rate});
        Host::FramePacer pacer({});
        for (int picture = 0; picture < 3; ++picture) EXPECT_EQ(pacer.TakeFramesDue(pacer.WakeTime()), frames) << rate;
    }
    QualitySettingsHelper::ChangeQualitySettings(0, extra);
    EXPECT_EQ(Host::TargetFrameRate(), extra->GetQualityData(0).targetFrameRate);
    // Without extra data the rate of the level before must not linger: it goes back to one frame
    // per picture, and the lack is logged.
    QualitySettingsHelper::ChangeQualitySettings(0, {});
    EXPECT_EQ(Host::FramesPerPicture(), 1);
    EXPECT_TRUE(HasLogged("Extra quality settings data are missing."));
}

TEST_F(QualityTest, TheInterfaceIsMatchedToTheShapeOfTheNativeScreenAndNotToTheWindow) {
    // Small enough not to count as a tablet on a desktop's 96 dots per inch.
    Screen::Resize(300, 540);
    EXPECT_EQ(ScreenUtils::ComputeUiScreenSizeMatching(), 0);
    Screen::Resize(540, 300);
    EXPECT_EQ(ScreenUtils::ComputeUiScreenSizeMatching(), 0);
}

TEST_F(QualityTest, TheNativeSizeIsTakenOnceAndTheResolutionFollowsTheWindow) {
    EXPECT_EQ(DeviceConfig::Measure().width, 1280);
    Screen::Resize(800, 600);
    EXPECT_EQ(ScreenUtils::NativeScreenSize(), glm::ivec2(1280, 720));
    EXPECT_EQ(ScreenUtils::GetScaledScreenResolution(0.5f), glm::ivec2(400, 300));
    EXPECT_EQ(ScreenUtils::GetScaledScreenResolution(1), glm::ivec2(800, 600));
}

TEST_F(QualityTest, LittleMemoryOrLittleVideoMemoryHalvesTheInterfacesPictures) {
    const struct {
        // Either limit is enough and both include their own value, 2048 and 512. A video memory of
        // 0 doesn't count as little.
        int megabytes, videoMegabytes;
        bool halved;
    } cases[] = {{2048, 0, true}, {2049, 0, false}, {8192, 512, true}, {8192, 513, false}, {1024, 8192, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpriteAtlasWatcher::IsLittleMemory(c.megabytes, c.videoMegabytes), c.halved)
            << c.megabytes << " " << c.videoMegabytes;
    }
}

}  // namespace
}  // namespace Brennik::Quality
