#pragma once

#include "platform/quality/quality_settings.h"

namespace Brennik::Quality {

/// The facts about a device that its quality level is chosen by. 0 is "not reported".
struct DeviceConfig {
    static constexpr int SoftwareShaderLevel = 1;
    static constexpr int HardwareShaderLevel = 30;

    /// Of the device that the game runs on.
    static DeviceConfig Measure();

    /// Eight or more are taken to be two threads to a core.
    int AdjustedProcessorCount() const { return processorCount < 8 ? processorCount : processorCount / 2; }
    int AdjustedProcessorFrequency() const { return RoundToInt(processorFrequency * 0.875); }

    int width = 0;
    int height = 0;
    int sram = 0;  // megabytes, as is `vram`
    int processorCount = 0;
    int processorFrequency = 0;  // megahertz
    int shaderLevel = 0;
    int vram = 0;
    int maxTextureSize = 0;
    std::string platform;
};

/// The factor for a measured value of at least `key`.
struct ConfigEntry {
    int key = 0;
    float value = 1;

    REFLECT_RECORD(key, value)
};

struct PlatformEntry {
    std::string key;
    float value = 1;

    REFLECT_RECORD(key, value)
};

/// The tables that score a device, keys ascending, and the score that each level needs for each pixel.
class QualityChooserConfig : public Asset {
public:
    void OnValidate() override;

    int QualityLevelCount() const { return int(levelMultipliers.size()); }
    float GetQualityLevelThreshold(int index) const;

    std::vector<ConfigEntry> sramMultipliers;
    std::vector<ConfigEntry> countMultipliers;
    std::vector<ConfigEntry> frequencyMultipliers;
    std::vector<ConfigEntry> shaderLevelConstants;  // the last one also serves a device that reports none
    std::vector<ConfigEntry> vramMultipliers;
    std::vector<ConfigEntry> maxTextureSizeMultipliers;
    std::vector<PlatformEntry> platformMultipliers;
    std::vector<float> levelMultipliers;
    int baseWidth = 400;  // the cost of a frame whatever its size, as a picture
    int baseHeight = 300;
    float normalization = 0.00003f;

    REFLECT(QualityChooserConfig, Asset, sramMultipliers, countMultipliers, frequencyMultipliers, shaderLevelConstants,
            vramMultipliers, maxTextureSizeMultipliers, platformMultipliers, levelMultipliers, baseWidth, baseHeight,
            normalization)
};

/// Picks the highest quality level that a device can carry.
class QualityChooser {
public:
    QualityChooser(Ref<const QualityChooserConfig> chooserConfig, DeviceConfig deviceConfig,
                   Ref<const ExtraQualitySettings> extraQualitySettings);

    /// -1 when none qualifies.
    int DetermineQualityLevel() const;
    float ComputeCombinedScore() const;
    /// For each level: its pixel load, and the score that this load needs.
    std::vector<float> ComputeFillrateHaveScore() const;
    std::vector<float> ComputeFillrateNeedScore() const;

private:
    Ref<const QualityChooserConfig> chooserConfig;
    DeviceConfig deviceConfig;
    Ref<const ExtraQualitySettings> extraQualitySettings;
};

}  // namespace Brennik::Quality
