/*
 * Measures how a player fights and condenses it into a profile. `PlayerRecorder` times reactions
 * and turns between paired begin and end calls and adds up shots and hits, while
 * `PlayerStatsCalculator` merges the finished recordings. Only valid recordings get in, and the
 * merge relies on that for its divisions.
 */
#include "bots/skill/player_recorder.h"

#include <numeric>

#include "engine/core/log.h"

namespace Brennik::Tolvik {

bool PlayerRecording::IsValid() const {
    // A turn timed at zero seconds yields infinity or NaN, and both fail here. Only the first
    // speed is tested because only that one enters the profile.
    return !AimSpeeds.empty() && AimSpeeds.front() > 0 && std::isfinite(AimSpeeds.front()) && ShotCount > 0 &&
           std::reduce(HitCounts.begin(), HitCounts.end()) > 0;
}

void PlayerRecorder::EndReactionTimeTracking(bool completed) {
    reactionTimeTracking.Stop();
    // An aborted measurement leaves the earlier value in place, which is `Unset` in a fresh
    // recording.
    if (completed) recording.ReactionTime = reactionTimeTracking.Elapsed();
}

void PlayerRecorder::BeginAimTracking(float initialAngle) {
    aimAngleTracking = initialAngle;
    aimTimeTracking.Start();
}

void PlayerRecorder::EndAimTracking(float endAngle, bool completed) {
    aimTimeTracking.Stop();
    // The direction doesn't matter: from 0.2 to -0.4 in 0.3 seconds is 2 radians a second.
    if (completed) recording.AimSpeeds.push_back(std::abs(endAngle - aimAngleTracking) / aimTimeTracking.Elapsed());
}

void PlayerRecorder::RegisterHits(std::span<const int> hits) {
    // A shorter list leaves the remaining areas unchanged, and surplus entries are ignored.
    for (size_t area = 0; area < std::min(hits.size(), recording.HitCounts.size()); ++area) {
        recording.HitCounts[area] += hits[area];
    }
}

void PlayerStatsCalculator::AddRecording(PlayerRecording recording) {
    if (!recording.IsValid()) return Log::Info("Skipping invalid recording");
    playerRecordings.push_back(std::move(recording));
}

PlayerStats PlayerStatsCalculator::ComputePlayerStats() const {
    if (playerRecordings.empty()) return PlayerStats::Empty();
    int shots = 0;
    float firstAimSpeeds = 0;
    std::array<int, HitAreaCount> hitCounts{};
    for (const PlayerRecording& recording : playerRecordings) {
        shots += recording.ShotCount;
        firstAimSpeeds += recording.AimSpeeds.front();
        for (int area = 0; area < HitAreaCount; ++area) hitCounts[area] += recording.HitCounts[area];
    }
    const auto hits = float(std::reduce(hitCounts.begin(), hitCounts.end()));
    const int rounds = int(playerRecordings.size());
    // Hits and shots are pooled over the rounds, so 1 of 1 and 1 of 3 give 0.5. The first aim
    // speed is a plain mean in which each round weighs the same.
    PlayerStats stats{.successfulDrawRate = 1,
                      .reactionTime = 0,
                      .hitRate = hits / float(shots),
                      .aimSpeed = {firstAimSpeeds / float(rounds), 0},
                      .recordingCount = rounds};
    for (BodyHits& share : stats.hitDistribution.distributions) share.value = float(hitCounts[int(share.type)]) / hits;
    return stats;
}

}  // namespace Brennik::Tolvik
