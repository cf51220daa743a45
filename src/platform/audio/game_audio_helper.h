/*
 * Converts semitones to a pitch ratio, and volume between linear and decibels, either exactly or
 * by a base-two approximation with a floor at -60 dB.
 */
#pragma once

#include <cmath>

/// Conversions between the units of volume and of pitch.
namespace Brennik::Tolvik::GameAudioHelper {

inline constexpr float pitchScale = 1.0594631f;  // the twelfth root of two
inline constexpr float DecibelsPerDoubling = 6.02f;
inline constexpr float SOUND_DB_CUTOFF = -60;
// Where the approximation meets the floor: log2(0.000999312) is about -9.967, and times 6.02 that
// is -60.
inline constexpr float SOUND_LINEAR_CUTOFF = 0.000999312f;

// 12 semitones give about 2, -12 about 0.5, and 0 gives 1.
inline float SemitonesToRatio(float semitones) { return std::pow(pitchScale, semitones); }

inline float LinearVolumeToDecibel(float linear, bool usePerformanceApproximation) {
    // Zero gives minus infinity here, but -60 below.
    if (!usePerformanceApproximation) return 20 * std::log10(linear);
    return linear < SOUND_LINEAR_CUTOFF ? SOUND_DB_CUTOFF : std::log2(linear) * DecibelsPerDoubling;
}

inline float DecibelVolumeToLinear(float decibels, bool usePerformanceApproximation) {
    if (!usePerformanceApproximation) return std::pow(10.0f, decibels / 20);
    // The floor maps to exactly 0, so silence survives the trip there and back.
    return decibels <= SOUND_DB_CUTOFF ? 0 : std::exp2(decibels / DecibelsPerDoubling);
}

}  // namespace Brennik::Tolvik::GameAudioHelper
