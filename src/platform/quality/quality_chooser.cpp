/*
 * Picks a quality level by weighing a score for the device against what each level needs.
 * DeviceConfig::Measure collects the facts, the config's tables turn them into factors, and the
 * product of these is the combined score. A level's need is its estimated pixel load times its
 * threshold, so the pixels of a larger screen raise it. DetermineQualityLevel brings the two sides
 * together.
 */
#include "platform/quality/quality_chooser.h"

#include "engine/device/host.h"
#include "engine/device/window.h"
#include "platform/quality/screen_utils.h"

namespace Brennik::Quality {

REGISTER(QualityChooserConfig)

namespace {

// Takes the last row whose key doesn't exceed the given one, so the rows must rise by key: with
// rows 1000 and 2000, 1500 takes the first. A key of 0 or less, or one below all rows, gives the
// default, and a default of 1 leaves the product unchanged.
float ComputeScore(const std::vector<ConfigEntry>& entries, int key, float defaultValue = 1) {
    const auto entry = std::find_if(entries.rbegin(), entries.rend(), [&](ConfigEntry row) { return row.key <= key; });
    return key <= 0 || entry == entries.rend() ? defaultValue : entry->value;
}

// Names have no order, so this one needs an exact match. An unlisted platform counts as a neutral
// 1.
float ComputeScore(const std::vector<PlatformEntry>& entries, const std::string& key) {
    const auto entry = std::ranges::find(entries, key, &PlatformEntry::key);
    return entry == entries.end() ? 1 : entry->value;
}

}  // namespace

DeviceConfig DeviceConfig::Measure() {
    return {
        .width = ScreenUtils::NativeScreenSize().x,
        .height = ScreenUtils::NativeScreenSize().y,
        .sram = Device::MemoryMegabytes(),
        .processorCount = Device::ProcessorCount(),
        .processorFrequency = Device::ProcessorMegahertz(),
        .shaderLevel = Device::HasSoftwareGraphics() ? SoftwareShaderLevel : HardwareShaderLevel,
        .vram = Device::VideoMemoryMegabytes(),
        .maxTextureSize = Device::MaxTextureSize(),
        .platform = Device::Platform(),
    };
}

// The combined score reads the last entry of shaderLevelConstants, and the threshold lookup
// indexes levelMultipliers. Neither works on an empty table.
void QualityChooserConfig::OnValidate() {
    if (shaderLevelConstants.empty() || levelMultipliers.empty()) {
        throw ContentError("`shaderLevelConstants` and `levelMultipliers` each need at least one entry");
    }
}

float QualityChooserConfig::GetQualityLevelThreshold(int index) const {
    const int last = QualityLevelCount() - 1;
    const int clamped = std::clamp(index, 0, last);
    if (clamped != index) Log::Warning("Unexpected index {}. Clamping index to the range [{}, {}]", index, 0, last);
    return levelMultipliers[clamped];
}

QualityChooser::QualityChooser(Ref<const QualityChooserConfig> chooserConfig, DeviceConfig deviceConfig,
                               Ref<const ExtraQualitySettings> extraQualitySettings)
    : chooserConfig(chooserConfig), deviceConfig(std::move(deviceConfig)), extraQualitySettings(extraQualitySettings) {}

// Goes down from the highest level and stops at the first whose need the score reaches: with needs
// of 1, 2 and 4, a score of 3 gives level 1. The result is -1 when the score misses them all, so
// callers must expect it.
int QualityChooser::DetermineQualityLevel() const {
    const float score = ComputeCombinedScore();
    const std::vector<float> needs = ComputeFillrateNeedScore();
    int level = int(needs.size()) - 1;
    while (level >= 0 && score < needs[level]) --level;
    return level;
}

float QualityChooser::ComputeCombinedScore() const {
    const QualityChooserConfig& tables = *chooserConfig;
    return ComputeScore(tables.sramMultipliers, deviceConfig.sram) *
           ComputeScore(tables.countMultipliers, deviceConfig.AdjustedProcessorCount()) *
           ComputeScore(tables.frequencyMultipliers, deviceConfig.AdjustedProcessorFrequency()) *
           ComputeScore(tables.vramMultipliers, deviceConfig.vram) *
           ComputeScore(tables.maxTextureSizeMultipliers, deviceConfig.maxTextureSize) *
           ComputeScore(tables.platformMultipliers, deviceConfig.platform) *
           ComputeScore(tables.shaderLevelConstants, deviceConfig.shaderLevel,
                        tables.shaderLevelConstants.back().value);
}

std::vector<float> QualityChooser::ComputeFillrateHaveScore() const {
    const float screenPixels = float(deviceConfig.width) * float(deviceConfig.height);
    const auto basePixels = float(chooserConfig->baseWidth * chooserConfig->baseHeight);
    std::vector<float> loads;
    for (int level = 0; level < chooserConfig->QualityLevelCount(); ++level) {
        const float scale = extraQualitySettings->GetQualityData(level).resolutionScaling;
        // The scale applies to width and height, hence its square: 1920x1080 at 0.5 makes 518400
        // pixels, and a base of 1280x720 adds 921600, which gives 1440000 before normalization.
        // The base part is the same at every level.
        loads.push_back((scale * scale * screenPixels + basePixels) * chooserConfig->normalization);
    }
    return loads;
}

std::vector<float> QualityChooser::ComputeFillrateNeedScore() const {
    std::vector<float> needs = ComputeFillrateHaveScore();
    for (int level = 0; level < int(needs.size()); ++level)
        needs[level] *= chooserConfig->GetQualityLevelThreshold(level);
    return needs;
}

}  // namespace Brennik::Quality
