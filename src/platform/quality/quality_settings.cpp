/*
 * Puts a quality level into force: sample count and shadows go to the render settings, while frame
 * rate, time steps and resolution scale go to the host, the clock and the screen. A change applies
 * the extra data first and the level second. Each side clamps the index to its own list, so the
 * two lists may differ in length.
 */
#include "platform/quality/quality_settings.h"

#include "engine/core/time.h"
#include "engine/device/host.h"
#include "platform/quality/screen_utils.h"

namespace Brennik::Quality {

REGISTER(QualityLevels)
REGISTER(ExtraQualitySettings)

QualityLevels& QualityLevels::Get() { return *LoadAsset<QualityLevels>("quality/levels"); }

void QualityLevels::OnValidate() {
    if (levels.empty()) throw ContentError("`levels` needs at least one entry");
}

void QualityLevels::SetCurrent(int index) {
    // Clamping needs at least one level, which `OnValidate` demands. With three levels, 7 becomes
    // 2 and -1 becomes 0.
    current = std::clamp(index, 0, int(levels.size()) - 1);
    RenderSettings::Current().samples = levels[*current].samples;
    RenderSettings::Current().shadows = levels[*current].shadows;
}

void ExtraQualitySettings::OnValidate() {
    if (data.empty()) throw ContentError("`data` needs at least one entry");
}

void QualitySettingsHelper::ChangeQualitySettings(int index, Ref<const ExtraQualitySettings> extraQualitySettings) {
    if (!extraQualitySettings) {
        Log::Warning("Extra quality settings data are missing. Default quality data will be used instead.");
    }
    ApplyExtraQualitySettings(extraQualitySettings ? extraQualitySettings->GetQualityData(index) : QualityData());
    QualityLevels::Get().SetCurrent(index);
}

void QualitySettingsHelper::ApplyExtraQualitySettings(const QualityData& data) {
    // Values already in force are not set again; the time steps are floats, hence compared with a
    // tolerance.
    if (Host::TargetFrameRate() != data.targetFrameRate) Host::SetTargetFrameRate(data.targetFrameRate);
    if (!Approximately(Time::FixedDelta(), data.fixedTimestep)) Time::SetFixedDelta(data.fixedTimestep);
    if (!Approximately(Time::MaxDelta(), data.maximumAllowedTimestep)) Time::SetMaxDelta(data.maximumAllowedTimestep);
    ScreenUtils::SetScaledScreenResolution(data.resolutionScaling);
}

}  // namespace Brennik::Quality
