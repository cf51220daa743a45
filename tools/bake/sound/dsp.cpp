/*
 * Holds the building blocks for making sounds from plain vectors of samples: a filter, unit
 * conversions, mixing, levels, echo, reverberation and trimming. Most work in place, and AddEcho,
 * AddRoom and MixInto lengthen the signal to hold what they add. SweptFilter carries the state of
 * one stream, so the functions here make a fresh one for each signal they run through it.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace Brennik::Bake {

void SweptFilter::Tune(float frequency, float resonance) {
    // The cap, about 20.7 kHz, keeps the tangent away from half the sample rate, where it runs to
    // infinity. The state is left alone, so a filter can be tuned between samples.
    gain = std::tan(Turn / 2 * std::min(frequency, 0.47f * SampleRate) / SampleRate);
    damping = 1 / resonance;
}

SweptFilter::Output SweptFilter::Process(float input) {
    // Solves for this sample's high output directly, although it depends on the band and low
    // outputs that follow from it.
    const float high = (input - (damping + gain) * bandState - lowState) / (1 + gain * (damping + gain));
    const float band = gain * high + bandState;
    const float low = gain * band + lowState;
    bandState = gain * high + band;
    lowState = gain * band + low;
    // Scaling by the damping gives the band a gain of 1 at the tuned frequency, whatever the
    // resonance.
    return {low, band * damping, high};
}

size_t Samples(float seconds) { return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * double{SampleRate})); }
float SemitoneRatio(float semitones) { return std::exp2(semitones / 12); }
float DecibelRatio(float decibels) { return std::pow(10.0f, decibels / 20); }

float Glide(std::span<const float> points, float progress) {
    if (points.size() == 1) return points[0];
    const float place = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
    // Stops at the last pair, so a progress of 1 ends on the last point. For 100, 200, 800 at 0.75
    // the place is 1.5, which gives 200 * 4^0.5 = 400. There must be at least one point.
    const size_t index = std::min(static_cast<size_t>(place), points.size() - 2);
    return points[index] * std::pow(points[index + 1] / points[index], place - static_cast<float>(index));
}

float Peak(const Signal& signal) {
    float peak = 0;
    for (float sample : signal) peak = std::max(peak, std::abs(sample));
    return peak;
}

void Scale(Signal& signal, float factor) {
    for (float& sample : signal) sample *= factor;
}

void Normalize(Signal& signal, float peak) {
    if (const float now = Peak(signal); now > 0) Scale(signal, peak / now);
}

void MixInto(Signal& target, const Signal& source, size_t offset, float gain) {
    target.resize(std::max(target.size(), offset + source.size()));
    for (size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

float Loudness(const Channels& sound) {
    const size_t window = Samples(0.2f);
    // Sized by the first channel, so no other may be longer.
    std::vector<double> energy(sound.front().size());
    for (const Signal& channel : sound) {
        SweptFilter bassCut;
        bassCut.Tune(110, 0.6f);
        for (size_t i = 0; i < channel.size(); ++i) {
            const double sample = bassCut.Process(channel[i]).high;
            energy[i] += sample * sample;
        }
    }
    // The floor keeps the logarithm finite for silence.
    double sum = 0, loudest = 1e-12;
    for (size_t i = 0; i < energy.size(); ++i) {
        // Slides the window by adding the newest sample and dropping the one that leaves. A sound
        // shorter than the window is still divided by all of it, so half the length reads 3 dB
        // lower.
        sum += energy[i] - (i >= window ? energy[i - window] : 0);
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(10 * std::log10(loudest / static_cast<double>(window * sound.size())));
}

void SetLoudness(Channels& sound, float decibels) {
    constexpr float knee = 0.55f, ceiling = 0.89f;
    constexpr float mostSquashedPeak = 1.6f;  // a click is left quieter than asked rather than crushed

    float factor = DecibelRatio(decibels - Loudness(sound));
    // One factor for all channels keeps their balance, and the tiny floor avoids dividing by the
    // peak of a silent one.
    for (const Signal& channel : sound) factor = std::min(factor, mostSquashedPeak / std::max(Peak(channel), 1e-9f));
    for (Signal& channel : sound) {
        for (float& sample : channel) {
            sample *= factor;
            // Samples up to the knee pass unchanged, and the curve leaves it at the same slope.
            // From there it nears the ceiling without crossing it: 0.89 becomes about 0.81, and
            // 1.6 about 0.889.
            if (const float over = std::abs(sample) - knee; over > 0)
                sample = std::copysign(knee + (ceiling - knee) * std::tanh(over / (ceiling - knee)), sample);
        }
    }
}

void AddEcho(Signal& signal, float delay, float feedback) {
    const size_t gap = Samples(delay);
    // Counts the repeats until one falls below 0.003: a feedback of 0.5 gives 9. The feedback must
    // lie between 0 and 1.
    const auto repeats = static_cast<size_t>(std::log(0.003f) / std::log(feedback)) + 1;
    signal.resize(signal.size() + gap * repeats);
    SweptFilter air;
    air.Tune(2800, 0.6f);
    // Reads samples that already hold their own echoes, so each repeat is filtered once more than
    // the last.
    for (size_t i = gap; i < signal.size(); ++i) signal[i] += air.Process(signal[i - gap]).low * feedback;
}

void AddRoom(Signal& signal, float amount) {
    // Lengths without a common factor keep the repeats of the lines from piling up at the same
    // moments.
    constexpr size_t combs[] = {1031, 1151, 1289, 1399, 1523, 1669, 1787, 1931};
    constexpr size_t diffusers[] = {211, 347, 463, 587};
    constexpr float feedback = 0.76f, dulling = 0.35f;

    signal.resize(signal.size() + Samples(1));
    Signal wet(signal.size());
    for (size_t length : combs) {
        Signal line(length);
        float dulled = 0;
        for (size_t i = 0; i < signal.size(); ++i) {
            // The cell still holds what was written one line length ago, so it has to be read
            // before it is overwritten.
            float& cell = line[i % length];
            wet[i] += cell;
            dulled = std::lerp(cell, dulled, dulling);
            cell = signal[i] + dulled * feedback;
        }
    }
    for (size_t length : diffusers) {
        Signal line(length);
        for (size_t i = 0; i < wet.size(); ++i) {
            float& cell = line[i % length];
            const float stored = wet[i] + cell / 2;
            // Passes all frequencies equally and only smears them in time, which blurs the
            // separate repeats of the combs.
            wet[i] = cell - stored / 2;
            cell = stored;
        }
    }
    SweptFilter rumbleCut;
    rumbleCut.Tune(250, 0.7f);
    for (size_t i = 0; i < signal.size(); ++i) signal[i] += rumbleCut.Process(wet[i]).high * amount / 4;
}

void WrapAround(Signal& signal, size_t length) {
    // A long tail wraps more than once: with a length of 100, sample 250 lands on 50.
    for (size_t i = length; i < signal.size(); ++i) signal[i % length] += signal[i];
    signal.resize(length);
}

void TrimTail(Channels& sound) {
    constexpr float inaudible = 0.0008f;
    // At least one sample is kept, even of silence. The longest channel decides, so that all stay
    // equally long.
    size_t length = 1;
    for (const Signal& channel : sound) {
        const auto last =
            std::find_if(channel.rbegin(), channel.rend(), [](float s) { return std::abs(s) > inaudible; });
        length = std::max(length, static_cast<size_t>(channel.rend() - last));
    }
    const size_t fade = std::min(length, Samples(0.005f));
    for (Signal& channel : sound) {
        channel.resize(length);
        for (size_t i = 0; i < fade; ++i) channel[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

}  // namespace Brennik::Bake
