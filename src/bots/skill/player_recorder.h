#pragma once

#include <span>

#include "bots/skill/player_stats.h"
#include "framework/values/stop_watch.h"

namespace Brennik::Tolvik {

/// What the player did in one round.
struct PlayerRecording {
    /// Whether it has an aimed shot and a hit to learn from.
    bool IsValid() const;
    void Reset() { *this = {}; }

    bool SuccessfulDraw = false;
    float ReactionTime = PlayerStats::Unset;
    int ShotCount = 0;
    std::vector<float> AimSpeeds;  // the turn before each shot, in radians a second
    std::array<int, HitAreaCount> HitCounts{};
};

/// Fills a recording while a round is fought.
class PlayerRecorder {
public:
    bool IsTrackingReactionTime() const { return reactionTimeTracking.IsOn(); }
    bool IsTrackingAim() const { return aimTimeTracking.IsOn(); }

    void BeginSession() { recording.Reset(); }
    PlayerRecording EndSession() const { return recording; }

    void BeginReactionTimeTracking() { reactionTimeTracking.Start(); }
    void EndReactionTimeTracking(bool completed);
    void BeginAimTracking(float initialAngle);
    void EndAimTracking(float endAngle, bool completed);

    void RegisterSuccessfulDraw(bool successful) { recording.SuccessfulDraw = successful; }
    void RegisterReactionTime(float reactionTime) { recording.ReactionTime = reactionTime; }
    void RegisterShotCount(int count) { recording.ShotCount += count; }
    /// One count for each area.
    void RegisterHits(std::span<const int> hits);

private:
    StopWatch reactionTimeTracking;
    StopWatch aimTimeTracking;
    float aimAngleTracking = 0;
    PlayerRecording recording;
};

/// Turns the recordings of a tournament into one profile.
class PlayerStatsCalculator {
public:
    /// Keeps only a valid one.
    void AddRecording(PlayerRecording recording);
    void ClearRecordings() { playerRecordings.clear(); }
    PlayerStats ComputePlayerStats() const;

private:
    std::vector<PlayerRecording> playerRecordings;
};

}  // namespace Brennik::Tolvik
