#pragma once

#include "engine/render/render_settings.h"
#include "engine/scene/asset.h"

namespace Brennik::Quality {

/// What one quality level asks of the renderer.
struct QualityLevel {
    std::string name;
    int samples = 1;
    ShadowQuality shadows = ShadowQuality::Off;

    REFLECT_RECORD(name, samples, shadows)
};

/// The game's quality levels, from the lowest up, and which of them is in force.
class QualityLevels : public Asset {
public:
    static QualityLevels& Get();

    void OnValidate() override;

    const std::vector<QualityLevel>& All() const { return levels; }
    /// The highest, until another is set.
    int Current() const { return current.value_or(int(levels.size()) - 1); }
    /// Takes the nearest level that exists.
    void SetCurrent(int index);

private:
    std::vector<QualityLevel> levels;
    std::optional<int> current;

    REFLECT(QualityLevels, Asset, levels)
};

/// What a quality level sets besides. `targetFrameRate` is of pictures: frames always run at 60 Hz, which the game's
/// per-frame factors are tuned to, so a lower rate shows several in each picture, and -1 asks for none in particular.
struct QualityData {
    int targetFrameRate = -1;
    float resolutionScaling = 1;
    float fixedTimestep = 0.02f;
    float maximumAllowedTimestep = 0.05f;

    REFLECT_RECORD(targetFrameRate, resolutionScaling, fixedTimestep, maximumAllowedTimestep)
};

/// The `QualityData` of each level.
class ExtraQualitySettings : public Asset {
public:
    void OnValidate() override;

    /// Of the nearest level that exists.
    QualityData GetQualityData(int index) const { return data.at(std::clamp(index, 0, int(data.size()) - 1)); }

private:
    std::vector<QualityData> data;

    REFLECT(ExtraQualitySettings, Asset, data)
};

namespace QualitySettingsHelper {
void ChangeQualitySettings(int index, Ref<const ExtraQualitySettings> extraQualitySettings);
void ApplyExtraQualitySettings(const QualityData& data);
}  // namespace QualitySettingsHelper

}  // namespace Brennik::Quality
