#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <random>
#include <span>
#include <vector>

namespace Brennik::Bake {

inline constexpr float SampleRate = 44100;
inline constexpr float Turn = 2 * std::numbers::pi_v<float>;

/// One channel of samples at `SampleRate`.
using Signal = std::vector<float>;

/// One signal for a sound that can be placed in the world, two for stereo.
using Channels = std::vector<Signal>;

/// The seeded chance behind noise and takes; it gives the same numbers with every standard library.
class Dice {
public:
    explicit Dice(uint32_t seed) : engine(seed) {}
    float Unit() { return static_cast<float>(engine() >> 8) / (1 << 24); }
    float Signed() { return 2 * Unit() - 1; }

private:
    std::mt19937 engine;
};

/// A two-pole filter that stays stable while it is swept (Zavalishin, "The Art of VA Filter Design", 2012).
class SweptFilter {
public:
    struct Output {
        float low, band, high;
    };

    void Tune(float frequency, float resonance);
    Output Process(float input);

private:
    float gain = 0, damping = 1, bandState = 0, lowState = 0;
};

size_t Samples(float seconds);
float SemitoneRatio(float semitones);
float DecibelRatio(float decibels);

/// The value of evenly spaced positive points at `progress` (0 to 1), gliding in equal musical steps.
float Glide(std::span<const float> points, float progress);

float Peak(const Signal& signal);
void Scale(Signal& signal, float factor);
void Normalize(Signal& signal, float peak);
void MixInto(Signal& target, const Signal& source, size_t offset, float gain);

/// The level in dB of the loudest fifth of a second, with the deep bass that small speakers lose left out.
float Loudness(const Channels& sound);

/// Brings a sound to a loudness, rounding off the peaks that would otherwise clip.
void SetLoudness(Channels& sound, float decibels);

/// Adds ever duller repeats, like a shot in a canyon.
void AddEcho(Signal& signal, float delay, float feedback);

/// Adds a short reverberation (Schroeder, "Natural Sounding Artificial Reverberation", 1962).
void AddRoom(Signal& signal, float amount);

/// Lays whatever rings on past `length` over the start, so that the end runs into it without a seam.
void WrapAround(Signal& signal, size_t length);

/// Cuts the inaudible end off and fades out what is left.
void TrimTail(Channels& sound);

}  // namespace Brennik::Bake
