#pragma once

#include "online/matchmaking/ranking.h"
#include "online/telemetry/frame_sampling.h"
#include "online/telemetry/stats_broadcaster.h"

namespace Brennik::Tolvik {

/// The device's hardware and system.
class DeviceInfoBroadCasterData final : public IStatsBroadcasterData {
public:
    DeviceInfoBroadCasterData();
};

/// The mean frame times of a fight or a benchmark.
class FrameTimeBroadCasterData final : public IStatsBroadcasterData {
public:
    FrameTimeBroadCasterData(const std::string& context, const std::vector<std::string>& optionalContextData,
                             std::optional<SampleState> deltaTimeState, std::optional<SampleState> realTimeRealState);
};

/// A skill profile with its rank.
class PlayerRecordingTransferGoogleForm final : public IStatsBroadcasterData {
public:
    PlayerRecordingTransferGoogleForm(const PlayerStats& playerStats, const RankProgress& rankProgress,
                                      const std::string& sessionId, const std::string& weaponContext);
};

/// Measures frames from its construction to `End`, and makes the record of them.
class FrameTimeMeasurement {
public:
    explicit FrameTimeMeasurement(float duration);

    std::shared_ptr<FrameTimeBroadCasterData> End(const std::string& context,
                                                  const std::vector<std::string>& optionalContextData);

    FrameTimeSample deltaTime;
    RealtimeFrameTimeSample realTime;
};

}  // namespace Brennik::Tolvik
