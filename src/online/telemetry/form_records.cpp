/*
 * Builds the telemetry records for devices, frame times and skill profiles. Each record fills
 * itself in its constructor by passing a name and a list of keyed values to Fill.
 * FrameTimeMeasurement does the work ahead of the frame-time record: it registers two samplers
 * with the sample runner, lets them collect until End, and hands their states to the record.
 */
#include "online/telemetry/form_records.h"

#include "engine/core/strings.h"
#include "engine/device/host.h"
#include "engine/device/window.h"
#include "framework/values/build_info.h"
#include "platform/quality/quality_chooser.h"
#include "platform/quality/quality_settings.h"
#include "platform/quality/screen_utils.h"

namespace Brennik::Tolvik {

DeviceInfoBroadCasterData::DeviceInfoBroadCasterData() {
    const Quality::DeviceConfig device = Quality::DeviceConfig::Measure();
    const glm::ivec2 screen = Quality::ScreenUtils::NativeScreenSize();
    Fill("device", {
                       {"device family", ""},
                       {"device model", Device::Model()},
                       {"identifier", Device::Identifier()},
                       {"platform", Device::Platform()},
                       {"system os", Device::OperatingSystem()},
                       {"cpu type", Device::ProcessorModel()},
                       {"gfx api type", Device::GraphicsApi()},
                       {"gfx api version", Device::GraphicsApiVersion()},
                       {"screen dpi", Screen::Dpi()},
                       {"gfx shader level", device.shaderLevel},
                       {"sram", device.sram},
                       {"vram", device.vram},
                       {"gfx max texture", device.maxTextureSize},
                       {"cpu count", device.processorCount},
                       {"cpu ghz", device.processorFrequency},
                       {"screen width", screen.x},
                       {"screen height", screen.y},
                   });
}

FrameTimeBroadCasterData::FrameTimeBroadCasterData(const std::string& context,
                                                   const std::vector<std::string>& optionalContextData,
                                                   std::optional<SampleState> deltaTimeState,
                                                   std::optional<SampleState> realTimeRealState) {
    // An absent state gives an empty Node rather than 0, so a missing measurement can't be taken
    // for a frame time of 0. Only the average goes into the record, not the count, minimum or
    // maximum.
    const auto average = [](const std::optional<SampleState>& state) { return state ? Node(state->Average) : Node(); };
    // Platform, model and identifier are repeated from the device record, so these rows can be
    // grouped by device without it. The details become one text: "arena" and "rain" give "arena;
    // rain".
    Fill("frame-time", {
                           {"platform", Device::Platform()},
                           {"device model", Device::Model()},
                           {"version", Host::Version()},
                           {"identifier", Device::Identifier()},
                           {"target", BuildInfo::Data().cloudBuildTargetName},
                           {"build", BuildInfo::Data().buildNumber},
                           {"context", context},
                           {"frame time", average(deltaTimeState)},
                           {"quality", Quality::QualityLevels::Get().Current()},
                           {"real frame time", average(realTimeRealState)},
                           {"details", Join(optionalContextData, "; ")},
                       });
}

// Copies the profile as it stands, so ScoreEvaluator::ComputeScore has to run first if the score
// is to match the values. A negative hit rate, which ComputeScore counts as 0, goes out unchanged.
PlayerRecordingTransferGoogleForm::PlayerRecordingTransferGoogleForm(const PlayerStats& playerStats,
                                                                     const RankProgress& rankProgress,
                                                                     const std::string& sessionId,
                                                                     const std::string& weaponContext) {
    const HitDistribution& hits = playerStats.hitDistribution;
    // Counted since the last rank update, not over the player's whole history, and so is the win
    // rate: 3 wins in 4 matches give 0.75. After ClearBalanceAndProgress there are no matches, and
    // the rate is set to 0 instead of dividing by zero.
    const int matches = rankProgress.matchesSinceLastUpdate;
    // The keys are capitalised differently from the other two records: `Identifier` and `Build`
    // here, `identifier` and `build` there.
    Fill("skill", {
                      {"Identifier", Device::Identifier()},
                      {"Platform", Device::Platform()},
                      {"Successful Draw Rate", playerStats.successfulDrawRate},
                      {"Reaction Time", playerStats.reactionTime},
                      {"Hit Rate", playerStats.hitRate},
                      {"First Shot", playerStats.aimSpeed.firstShot},
                      {"Consecutive Shots", playerStats.aimSpeed.consecutiveShots},
                      {"Head", hits.GetHits(HitArea::Head)},
                      {"Chest", hits.GetHits(HitArea::Chest)},
                      {"Leg", hits.GetHits(HitArea::Leg)},
                      {"Arm", hits.GetHits(HitArea::Arm)},
                      {"DeadMeat", hits.GetHits(HitArea::DeadMeat)},
                      {"InterruptionTime", playerStats.interruptionTime},
                      {"InterruptionFalloff", playerStats.interruptionFalloff},
                      {"Score", playerStats.score},
                      {"DuelCount", playerStats.recordingCount},
                      {"SessionId", sessionId},
                      {"Weapon Context", weaponContext},
                      {"Target", BuildInfo::Data().cloudBuildTargetName},
                      {"Build", BuildInfo::Data().buildNumber},
                      {"Rank", NameOf(rankProgress.rank)},
                      {"RankMatchCount", matches},
                      {"RankWinRate", matches > 0 ? float(rankProgress.wins) / float(matches) : 0.0f},
                  });
}

// `duration` sets how many frames each sampler holds, not when it stops. A longer measurement
// keeps the latest frames, and a duration of 0 leaves both samplers inactive.
FrameTimeMeasurement::FrameTimeMeasurement(float duration) : deltaTime(duration), realTime(duration) {
    // The runner is given the two members themselves, so the measurement has to stay in place
    // until End; a copy of it wouldn't be sampled.
    for (SampleItem* item : std::array<SampleItem*, 2>{&deltaTime, &realTime}) {
        SampleRunnerLocator::Service()->Add(*item);
        item->Begin();
    }
}

std::shared_ptr<FrameTimeBroadCasterData> FrameTimeMeasurement::End(
    const std::string& context, const std::vector<std::string>& optionalContextData) {
    // This has to come before the states are read below, because a sampler works out its average
    // only in its own End.
    for (SampleItem* item : std::array<SampleItem*, 2>{&deltaTime, &realTime}) {
        item->End();
        SampleRunnerLocator::Service()->Remove(*item);
    }
    return std::make_shared<FrameTimeBroadCasterData>(context, optionalContextData, deltaTime.State(),
                                                      realTime.State());
}

}  // namespace Brennik::Tolvik
