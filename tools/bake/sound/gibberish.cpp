/*
 * Speaks made-up words by imitating a voice, one output sample for each value of the pitch curve.
 * Spell turns the letters into phones, and Speak shares the samples out among them by duration.
 * Pulses from Glottis and some noise go through the Tract, are brightened and levelled, and only
 * then get each letter's loudness; hiss is made apart and added last. Words and pitch must not be
 * empty, and each letter has to pass IsSpeakable first.
 */
#include "gibberish.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Brennik::Bake {
namespace {

/// How the mouth is set for one letter.
struct Phone {
    char letter;
    float duration;                 // relative to a vowel
    std::array<float, 3> formants;  // all 0: those of the next letter
    float voice;
    float breath = 0;
    float hiss = 0;
    float hissPitch = 3000;
    float closure = 0;  // the share of a stop that passes before its burst
};

// Fields left out at the end of a row keep their defaults. Rows with empty formants borrow their
// mouth shape in Spell.
constexpr Phone Phones[] = {
    {'a', 1, {800, 1250, 2700}, 1},
    {'e', 1, {520, 1900, 2600}, 1},
    {'i', 1, {320, 2300, 3050}, 0.9f},
    {'o', 1, {520, 880, 2600}, 1},
    {'u', 1, {340, 760, 2400}, 0.9f},
    {'w', 0.45f, {300, 620, 2250}, 0.6f},
    {'y', 0.45f, {270, 2250, 3100}, 0.6f},
    {'l', 0.45f, {340, 1150, 2900}, 0.55f},
    {'r', 0.55f, {400, 1150, 1500}, 0.7f},
    {'m', 0.6f, {260, 950, 2200}, 0.35f},
    {'n', 0.55f, {260, 1550, 2600}, 0.35f},
    {'h', 0.5f, {}, 0, 0.4f},
    {'s', 0.7f, {}, 0, 0, 0.3f, 6500},
    {'x', 0.7f, {}, 0, 0, 0.35f, 3000},
    {'f', 0.6f, {}, 0, 0.08f, 0.12f, 4500},
    {'z', 0.6f, {280, 1500, 2600}, 0.3f, 0, 0.2f, 5500},
    {'b', 0.35f, {220, 800, 2200}, 0.1f, 0, 0.15f, 900, 0.8f},
    {'d', 0.35f, {220, 1700, 2600}, 0.1f, 0, 0.25f, 3500, 0.8f},
    {'g', 0.35f, {220, 1900, 2300}, 0.1f, 0, 0.25f, 2000, 0.8f},
    {'p', 0.5f, {380, 850, 2200}, 0, 0, 0.4f, 1000, 0.65f},
    {'t', 0.5f, {380, 1700, 2600}, 0, 0, 0.4f, 4500, 0.65f},
    {'k', 0.5f, {340, 1900, 2400}, 0, 0, 0.45f, 2200, 0.6f},
    {'-', 0.3f, {}, 0},
    {' ', 0.8f, {}, 0},
};

const Phone* FindPhone(char letter) {
    const auto found = std::ranges::find(Phones, letter, &Phone::letter);
    return found == std::end(Phones) ? nullptr : found;
}

std::vector<Phone> Spell(std::string_view words) {
    std::vector<Phone> phones;
    // An unknown letter would be a null pointer here, so the words must be checked beforehand.
    for (char letter : words) phones.push_back(*FindPhone(letter));
    std::array<float, 3> next{550, 1400, 2600};
    // Goes backwards so that borrowed formants pass through several letters in a row: in "sa", the
    // s is shaped like the a. Letters at the end with none of their own get the neutral set above.
    for (auto phone = phones.rbegin(); phone != phones.rend(); ++phone) {
        if (phone->formants[0] == 0) phone->formants = next;
        next = phone->formants;
    }
    return phones;
}

/// The throat and mouth: resonators in series that slide towards each letter's formants.
class Tract {
public:
    Tract(const Phone& first, float size) : formants(first.formants), size(size) {}

    float Process(float input, const Phone& phone, float pitch) {
        constexpr float slide = 1 / (0.018f * SampleRate);
        // Moves a small share of the way at each sample, with a time constant of 18 ms, so that
        // letters melt into each other.
        for (size_t i = 0; i < formants.size(); ++i) formants[i] = std::lerp(formants[i], phone.formants[i], slide);
        const float frequencies[] = {formants[0], formants[1], formants[2], 3700, 4700};
        for (size_t i = 0; i < resonators.size(); ++i) {
            // A high voice has few harmonics, which would whistle through narrow formants.
            const float frequency = frequencies[i] / size, width = 60 + pitch * 0.25f + frequency * 0.04f;
            // A larger size lowers the formants: at 1.25, 800 Hz becomes 640. At size 1 and a
            // pitch of 200, 800 Hz gets a width of 142 and so a resonance of about 5.6.
            resonators[i].Tune(frequency, frequency / width);
            input = resonators[i].Process(input).low;
        }
        return input;
    }

private:
    std::array<SweptFilter, 5> resonators;
    std::array<float, 3> formants;
    float size;
};

/// The slope of the air flow through the vocal folds: a slow opening and a sharp closing.
float Glottis(float phase) {
    constexpr float open = 0.6f, closing = 0.04f;
    const float share = phase / open;
    // Both halves meet at -1 where the phase is 0.6. From there the pulse dies away, to about
    // -0.37 at 0.64.
    return share < 1 ? 2 * share - 3 * share * share : -std::exp((open - phase) / closing);
}

/// Tilts the spectrum up, as a raised voice does, so that it carries over gunfire.
void Brighten(Signal& signal) {
    // Runs from the end so that each step subtracts the previous sample as it was, not one already
    // changed.
    for (size_t i = signal.size() - 1; i > 0; --i) signal[i] -= 0.96f * signal[i - 1];
}

/// Evens out the level, since some vowels ring far louder than others.
void Level(Signal& signal) {
    constexpr float follow = 1 / (0.012f * SampleRate);
    Signal power(signal.size());
    float mean = 0;
    for (size_t i = 0; i < signal.size(); ++i) power[i] = mean = std::lerp(mean, signal[i] * signal[i], follow);
    // The second pass, backwards over the first, cancels its lag, so that the gain doesn't trail
    // behind the sound. The small addend keeps silence from dividing by 0.
    for (size_t i = signal.size(); i-- > 0;) {
        mean = std::lerp(mean, power[i], follow);
        signal[i] /= std::sqrt(mean) + 1e-6f;
    }
}

}  // namespace

bool IsSpeakable(char letter) { return FindPhone(letter) != nullptr; }

Signal Speak(std::string_view words, std::span<const float> pitch, const Layer& speaker, Dice& dice) {
    const std::vector<Phone> phones = Spell(words);
    float total = 0;
    for (const Phone& phone : phones) total += phone.duration;

    Signal throat(pitch.size()), opening(pitch.size()), hiss(pitch.size());
    Tract tract(phones.front(), speaker.size);
    SweptFilter teeth;
    constexpr float ease = 1 / (0.007f * SampleRate);
    float phase = 0, waver = 1, strength = 1, voiced = 0, loud = 0, hissing = 0, elapsed = 0;
    size_t i = 0;
    for (const Phone& phone : phones) {
        elapsed += phone.duration;
        const size_t start = i;
        // Ends come from the running sum, so rounding doesn't add up: durations 1 and 0.5 over 300
        // samples end at 200 and 300.
        const size_t end =
            std::min(pitch.size(), static_cast<size_t>(elapsed / total * static_cast<float>(pitch.size())));
        teeth.Tune(phone.hissPitch, 1.6f);
        for (; i < end; ++i) {
            phase += pitch[i] * waver / SampleRate;
            // Waver and strength change only as a new cycle begins, since a change within one
            // would break the pulse. Without growl the pitch strays by at most 0.8%.
            if (phase >= 1) {
                phase -= 1;
                waver = 1 + dice.Signed() * (0.008f + speaker.growl * 0.12f);
                strength = 1 - dice.Unit() * speaker.growl;
            }
            // A stop holds its burst back: with a closure of 0.8 over 100 samples, the hiss starts
            // at the 80th.
            const bool released = static_cast<float>(i - start) >= phone.closure * static_cast<float>(end - start);
            voiced = std::lerp(voiced, phone.voice > 0 ? 1.0f : 0.0f, ease);
            hissing = std::lerp(hissing, released ? phone.hiss : 0.0f, ease * 4);
            // The order and number of draws from the dice are part of the result: one more or
            // fewer changes the sound for the same seed.
            const float air = dice.Signed() * std::lerp(0.3f, speaker.breath, voiced);
            throat[i] = tract.Process(Glottis(phase) * strength * voiced + air, phone, pitch[i]);
            // Kept apart from the throat, because Level would even it out again. It sinks towards
            // 0 for pauses and stops, where only hiss can remain.
            opening[i] = loud = std::lerp(loud, phone.voice + phone.breath, ease);
            hiss[i] = teeth.Process(dice.Signed()).band * hissing * 4;
        }
    }
    Brighten(throat);
    Level(throat);
    for (i = 0; i < throat.size(); ++i) throat[i] = throat[i] * opening[i] + hiss[i];
    return throat;
}

}  // namespace Brennik::Bake
