#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace Brennik::Bake {

ENUMERATION(Wave, Sine, Triangle, Saw, Square, Noise, Pluck, Bell, Voice)

/// The pitch that parts are written at; a layer that uses a part transposes it from here.
inline constexpr float PartPitch = 440;

/// A rate in Hz and a depth, for vibrato (semitones) and tremolo (0 to 1); a ratio and an index, for FM.
struct Wobble {
    float rate = 0;
    float depth = 0;

    REFLECT_RECORD(rate, depth)
};

/// One ingredient of a sound: a source, how it is shaped, and when it is struck. See docs/content/sound.md.
struct Layer {
    Wave wave = Wave::Sine;
    std::vector<Layer> part;  // played in place of the wave
    std::string score;        // ABC text, played in place of the wave
    std::vector<std::string> say;
    std::vector<float> partials{1};
    float size = 1;  // of the speaker: a small throat has high formants
    float growl = 0;
    float breath = 0.04f;

    std::vector<float> pitch{PartPitch};
    float bend = 1;  // below 1, slides happen early
    Wobble vibrato, tremolo, fm;
    std::vector<float> lowpass, bandpass, highpass;
    float resonance = 0.8f;
    float drive = 0;

    float length = 0;  // 0: a part's own length, or a drone through the whole loop
    float attack = 0.001f;
    float hold = 0;  // the share of the length before the decay starts
    float gain = 1;
    float pan = 0;

    float at = 0;
    std::vector<float> notes;  // in Hz, 0 for a rest
    int repeat = 1;
    float step = 0;
    float hurry = 1;    // each step over the one before
    float rise = 0;     // semitones a strike
    float fade = 1;     // each strike's gain over the one before
    float scatter = 0;  // seconds of chance in each strike's time
    float spread = 0;   // semitones of chance in each strike's pitch

    REFLECT_RECORD(wave, partials, size, growl, breath, bend, vibrato, tremolo, fm, resonance, drive, length, attack,
                   hold, gain, pan, at, repeat, step, hurry, rise, fade, scatter, spread)
};

struct Echo {
    float delay = 0;
    float feedback = 0;

    REFLECT_RECORD(delay, feedback)
};

/// How one sound is made.
struct Recipe {
    std::vector<Layer> layers;
    int takes = 1;
    float vary = 1;  // semitones between the middle take and the outer ones
    float level = -18;
    float room = 0;
    Echo echo;
    bool loop = false;
    float length = 0;  // of a loop; 0 takes its score's
    bool stereo = false;

    REFLECT_RECORD(takes, vary, level, room, echo, stereo)
};

}  // namespace Brennik::Bake
