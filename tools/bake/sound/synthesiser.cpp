/*
 * Renders a recipe to samples, from oscillators and filters up to the finished mix. Each layer
 * becomes a series of strikes, and a strike is either a wave or a part, whose layers go through
 * the same steps again with a transposition and a stretch handed down. Scores bypass this and are
 * mixed in as played. The mix then gets echo, room, rumble removal and loudness, and a loop has
 * its tail folded onto its start. One random generator, seeded by the take, serves the whole
 * render in order, so adding a draw changes the ones after it.
 */
#include "synthesiser.h"

#include <algorithm>
#include <cmath>

#include "gibberish.h"
#include "score.h"

namespace Brennik::Bake {
namespace {

constexpr float DroneOverlap = 0.25f;  // seconds that a drone runs past its loop, to fade into its own start
constexpr float DecayDepth = 5.0f;     // a decay falls by e^5, about 43 dB, before it closes

/// How one strike of a layer differs from what is written.
struct Strike {
    float transpose = 1;
    float stretch = 1;
};

float Progress(size_t index, size_t count) { return static_cast<float>(index) / static_cast<float>(count); }
// The product is taken in double precision and reduced to one turn before it is narrowed, so that
// late samples keep a precise phase.
float Cycle(float rate, size_t index) { return static_cast<float>(std::fmod(double{rate} * index / SampleRate, 1)); }

/// Rounds a jump in a wave off, so that it doesn't alias (Välimäki and Huovilainen's polynomial step, 2007).
float SmoothJump(float phase, float step) {
    // At phase 0 this gives -1, which lifts the saw from -1 to 0, the middle of its jump. The line
    // below does the same from the other side.
    if (phase < step) return -(phase / step - 1) * (phase / step - 1);
    if (phase > 1 - step) return ((phase - 1) / step + 1) * ((phase - 1) / step + 1);
    return 0;
}

// `phase` must lie from 0 up to 1, and `step` is the part of a turn that one sample covers.
float Shape(Wave wave, float phase, float step) {
    const auto saw = [step](float at) { return 2 * at - 1 - SmoothJump(at, step); };
    switch (wave) {
        // The shift by 0.75 starts the triangle at 0 and rising, like the sine: phases 0, 0.25,
        // 0.5 and 0.75 give 0, 1, 0 and -1.
        case Wave::Triangle: return 4 * std::abs(std::fmod(phase + 0.75f, 1.0f) - 0.5f) - 1;
        case Wave::Saw: return saw(phase);
        // Two saws half a turn apart leave a square: at phase 0.25 it is -0.5 - 0.5 = -1, at 0.75
        // it is 1.
        case Wave::Square: return saw(phase) - saw(std::fmod(phase + 0.5f, 1.0f));
        default: return std::sin(Turn * phase);
    }
}

Signal PitchContour(const Layer& layer, float transpose, size_t count) {
    Signal pitch(count);
    const float swing = SemitoneRatio(layer.vibrato.depth) - 1;
    for (size_t i = 0; i < count; ++i)
        pitch[i] = transpose * Glide(layer.pitch, std::pow(Progress(i, count), layer.bend)) *
                   (1 + swing * std::sin(Turn * Cycle(layer.vibrato.rate, i)));
    return pitch;
}

Signal Oscillate(const Layer& layer, const Signal& pitch) {
    Signal signal(pitch.size());
    // Turns are summed sample by sample, so a change of pitch alters the speed of the wave without
    // a jump in its phase.
    double turns = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
        // The modulator runs at `rate` times the layer's own pitch, and dividing by `Turn`
        // converts its depth from radians to turns.
        const double phase = turns + layer.fm.depth / Turn * std::sin(Turn * turns * layer.fm.rate);
        signal[i] = Shape(layer.wave, static_cast<float>(phase - std::floor(phase)), pitch[i] / SampleRate);
        turns += pitch[i] / SampleRate;
    }
    return signal;
}

/// A struck body as a sum of partials, of which the higher are fainter and die sooner.
Signal Ring(const Layer& layer, const Signal& pitch) {
    Signal signal(pitch.size());
    float rank = 0;
    for (float ratio : layer.partials) {
        // Partials near half the sample rate would alias. The highest pitch of the contour is
        // tested, so that a slide can't carry one over the limit midway.
        if (ratio * Peak(pitch) > 0.42f * SampleRate) continue;
        // The third partial, of rank 2, starts at 1 / 2.2 = 0.45 and falls by a further e^-3.2
        // over the strike. The first has no decay here and relies on the envelope.
        const float decay = std::exp(-1.6f * rank / static_cast<float>(signal.size()));
        float strength = 1 / (1 + 0.6f * rank), phase = 0;
        for (size_t i = 0; i < signal.size(); ++i, strength *= decay) {
            signal[i] += strength * std::sin(Turn * phase);
            phase += ratio * pitch[i] / SampleRate;
            phase -= std::floor(phase);
        }
        ++rank;
    }
    return signal;
}

/// A string that may be bent while it rings (Karplus and Strong, 1983).
Signal Pluck(const Signal& pitch, Dice& dice) {
    Signal signal(pitch.size());
    // The string is first filled with one period of its starting pitch, as noise on a falling
    // ramp; the rest is fed from there.
    const size_t pick = std::min(signal.size(), static_cast<size_t>(SampleRate / pitch.front()));
    for (size_t i = 0; i < pick; ++i) signal[i] = 0.5f * dice.Signed() + 1 - 2 * Progress(i, pick);
    for (size_t i = pick; i < signal.size(); ++i) {
        // The average below reads half a sample further back, which the added 0.5 makes up for to
        // keep the string in tune. The minimum of 3 keeps the reads on samples already written.
        const float back = static_cast<float>(i) - std::max(SampleRate / pitch[i], 3.0f) + 0.5f;
        // The average also reads `index - 1`, so an earlier position would fall outside the
        // signal.
        if (back < 1) continue;
        const auto index = static_cast<size_t>(back);
        const float share = back - static_cast<float>(index);
        // Averaging neighbours dulls the string a little on each pass, so its high harmonics die
        // first.
        signal[i] =
            (std::lerp(signal[index], signal[index + 1], share) + std::lerp(signal[index - 1], signal[index], share)) /
            2;
    }
    return signal;
}

void Filter(Signal& signal, const Layer& layer, float transpose) {
    const auto sweep = [&](const std::vector<float>& cutoff, float SweptFilter::Output::* output) {
        if (cutoff.empty()) return;
        SweptFilter filter;
        for (size_t i = 0; i < signal.size(); ++i) {
            // Retuning once in 16 samples saves work. The cutoff is transposed with the strike, so
            // the tone colour follows the pitch.
            if (i % 16 == 0)
                filter.Tune(transpose * Glide(cutoff, std::pow(Progress(i, signal.size()), layer.bend)),
                            layer.resonance);
            signal[i] = filter.Process(signal[i]).*output;
        }
    };
    // The filters run one after another, each on the output of the one before, and an empty list
    // leaves the signal as it is.
    sweep(layer.lowpass, &SweptFilter::Output::low);
    sweep(layer.bandpass, &SweptFilter::Output::band);
    sweep(layer.highpass, &SweptFilter::Output::high);
}

void ApplyEnvelope(Signal& signal, const Layer& layer, float stretch) {
    const size_t attack = std::min(Samples(layer.attack * stretch), signal.size());
    // The decay waits for the attack to end, even when `hold` asks for less. In 1000 samples a
    // hold of 0.5 starts it at 500.
    const size_t decay = std::max(attack, static_cast<size_t>(layer.hold * static_cast<float>(signal.size())));
    // Subtracting this remainder and scaling back up makes the decay start at exactly 1 and close
    // towards 0 instead of stopping at e^-5 with a click.
    const float floor = std::exp(-DecayDepth);
    for (size_t i = 0; i < attack; ++i) signal[i] *= std::pow(Progress(i, attack), 1.5f);
    for (size_t i = decay; i < signal.size(); ++i)
        signal[i] *= (std::exp(-DecayDepth * Progress(i - decay, signal.size() - decay)) - floor) / (1 - floor);
}

void CrossfadeEnds(Signal& signal, Wave wave) {
    // At most half the signal, so that the two fades never meet.
    const size_t overlap = std::min(Samples(DroneOverlap), signal.size() / 2);
    for (size_t i = 0; i < overlap; ++i) {
        // Two noises add by power, two tones in phase by amplitude.
        const float exponent = wave == Wave::Noise ? 0.5f : 1.0f;
        signal[i] *= std::pow(Progress(i, overlap), exponent);
        signal[signal.size() - overlap + i] *= std::pow(1 - Progress(i, overlap), exponent);
    }
}

/// Renders one take of one recipe.
class Synthesiser {
public:
    Synthesiser(const Recipe& recipe, int take) : recipe(recipe), take(take), dice(static_cast<uint32_t>(take) + 1) {}

    Take Render() {
        Channels sound(recipe.stereo ? 2 : 1);
        size_t length = Samples(recipe.length);
        // Takes go middle, up, down, half up, half down... A loop keeps its pitch, which is chosen to fit its length.
        const float detune = take == 0 || recipe.loop ? 0 : (take % 2 ? recipe.vary : -recipe.vary) / ((take + 1) / 2);
        for (const Layer& layer : recipe.layers) {
            if (layer.score.empty()) {
                const Signal signal = RenderLayer(layer, {.transpose = SemitoneRatio(detune)});
                // The squares of the two gains add up to 2, so panning keeps the power even: a pan
                // of 0 gives 1 and 1, a pan of 1 gives 0 and 1.41.
                MixInto(sound[0], signal, 0, recipe.stereo ? std::sqrt(1 - layer.pan) : 1);
                if (recipe.stereo) MixInto(sound[1], signal, 0, std::sqrt(1 + layer.pan));
            } else {
                // The longest score can extend a loop beyond the length written for it.
                length = std::max(length, MixScore(sound, layer));
            }
        }
        for (Signal& channel : sound) {
            if (recipe.echo.feedback > 0) AddEcho(channel, recipe.echo.delay, recipe.echo.feedback);
            if (recipe.room > 0) AddRoom(channel, recipe.room);
            RemoveRumble(channel);
            // Wrapping comes after the steps that lengthen the signal, so that their tails sound
            // on at the loop's start.
            if (recipe.loop) WrapAround(channel, length);
        }
        SetLoudness(sound, recipe.level);
        if (!recipe.loop) TrimTail(sound);
        // Without a loop or a score the length is still 0, and the trimmed samples decide.
        const float seconds = static_cast<float>(length > 0 ? length : sound[0].size()) / SampleRate;
        return {std::move(sound), seconds};
    }

private:
    static void RemoveRumble(Signal& signal) {
        SweptFilter filter;
        filter.Tune(28, 0.7f);
        // The extra samples give the filter room to ring out instead of being cut off.
        signal.resize(signal.size() + Samples(0.05f));
        for (float& sample : signal) sample = filter.Process(sample).high;
    }

    size_t MixScore(Channels& sound, const Layer& layer) {
        const auto [played, length] = Perform(layer.score);
        // One gain for both sides keeps the balance of the performance, and the tiny minimum
        // avoids a division by zero for silence.
        const float gain = layer.gain / std::max({Peak(played[0]), Peak(played[1]), 1e-9f});
        // In mono both sides land on the one channel, so each counts half.
        for (size_t side = 0; side < played.size(); ++side)
            MixInto(sound[side % sound.size()], played[side], Samples(layer.at), recipe.stereo ? gain : gain / 2);
        return Samples(layer.at) + length;
    }

    Signal RenderLayer(const Layer& layer, Strike whole) {
        Signal signal;
        const size_t perRound = std::max<size_t>(layer.notes.size(), 1);
        float time = layer.at, step = layer.step, gain = layer.gain;
        // The whole phrase of notes is repeated: 3 notes with a repeat of 2 make 6 strikes.
        // Without notes, each repeat is one strike at the written pitch.
        for (size_t i = 0; i < perRound * static_cast<size_t>(layer.repeat); ++i) {
            const float note = layer.notes.empty() ? 1 : layer.notes[i % perRound] / layer.pitch.front();
            const float shift = SemitoneRatio(layer.rise * static_cast<float>(i) + layer.spread * dice.Signed());
            // The scatter is added to this start alone and not to `time`, so chance doesn't build
            // up from strike to strike.
            const size_t start = Samples((time + layer.scatter * dice.Unit()) * whole.stretch);
            if (note > 0)
                MixInto(signal, RenderStrike(layer, {whole.transpose * note * shift, whole.stretch}), start, gain);
            // A rest advances time, step and gain as well. With a step of 0.2 and a hurry of 0.5,
            // strikes fall at 0, 0.2, 0.3 and 0.35.
            time += step;
            step *= layer.hurry;
            gain *= layer.fade;
        }
        return signal;
    }

    /// One strike, at a peak of 1, so that a layer's gain means the same whatever it is made of.
    Signal RenderStrike(const Layer& layer, Strike strike) {
        // A drone is rendered longer than the loop by the overlap, which `WrapAround` later lays
        // over its faded start.
        const bool drone = layer.part.empty() && layer.length == 0;
        const size_t count =
            drone ? Samples(recipe.length) + Samples(DroneOverlap) : Samples(layer.length * strike.stretch);
        Signal signal = layer.part.empty() ? RenderWave(layer, strike.transpose, count) : RenderPart(layer, strike);
        Filter(signal, layer, strike.transpose);
        if (layer.tremolo.depth > 0)
            for (size_t i = 0; i < signal.size(); ++i)
                signal[i] *= 1 - layer.tremolo.depth * (1 - std::cos(Turn * Cycle(layer.tremolo.rate, i))) / 2;
        // The layers of a part have had their envelopes in their own strikes, and a drone must not
        // die away.
        if (!drone && layer.part.empty()) ApplyEnvelope(signal, layer, strike.stretch);
        if (layer.drive > 0) {
            // The peak is set to `drive` before the bend of `tanh`: at 0.1 the curve is almost
            // straight, at 3 the peaks flatten.
            Normalize(signal, layer.drive);
            for (float& sample : signal) sample = std::tanh(sample);
        }
        // Fading after the drive matters, since `tanh` would bend the weights that have to add up
        // across the seam.
        if (drone) CrossfadeEnds(signal, layer.wave);
        Normalize(signal, 1);
        return signal;
    }

    Signal RenderPart(const Layer& layer, Strike strike) {
        // Parts are written at 440 Hz, so a layer with a first pitch of 880 plays one at twice the
        // frequency.
        strike.transpose *= layer.pitch.front() / PartPitch;
        // A length of 3 over a longest inner length of 1.5 doubles the stretch, which scales the
        // inner start times as well.
        if (layer.length > 0) strike.stretch *= layer.length / std::ranges::max(layer.part, {}, &Layer::length).length;
        Signal signal;
        for (const Layer& inner : layer.part) MixInto(signal, RenderLayer(inner, strike), 0, 1);
        return signal;
    }

    Signal RenderWave(const Layer& layer, float transpose, size_t count) {
        // `Pluck` reads the first pitch, so there must be at least one sample.
        count = std::max<size_t>(count, 1);
        if (layer.wave == Wave::Noise) {
            Signal noise(count);
            for (float& sample : noise) sample = dice.Signed();
            return noise;
        }
        const Signal pitch = PitchContour(layer, transpose, count);
        switch (layer.wave) {
            case Wave::Pluck: return Pluck(pitch, dice);
            case Wave::Bell: return Ring(layer, pitch);
            // Takes go round the phrases: with two of them, take 3 says the second.
            case Wave::Voice: return Speak(layer.say[static_cast<size_t>(take) % layer.say.size()], pitch, layer, dice);
            default: return Oscillate(layer, pitch);
        }
    }

    // Only a reference is kept, so the recipe must outlive the render.
    const Recipe& recipe;
    int take;
    Dice dice;
};

}  // namespace

Take Synthesise(const Recipe& recipe, int take) { return Synthesiser(recipe, take).Render(); }

}  // namespace Brennik::Bake
