#pragma once

#include <map>
#include <string>

#include "engine/scene/asset.h"

namespace Brennik::Engine {

/// A value on its way, at an even pace, to a target.
class Fader {
public:
    explicit Fader(float value = 1) : value(value), target(value) {}

    float Value() const { return value; }
    void FadeTo(float newTarget, float seconds) {
        target = newTarget;
        if (seconds > 0) {
            speed = std::abs(target - value) / seconds;
        } else {
            value = target;
        }
    }
    void Advance(float seconds) { value = MoveTowards(value, target, speed * seconds); }

private:
    float value;
    float target;
    float speed = 0;
};

/// The controls that a family of sounds shares.
struct AudioBus {
    bool paused = false;
    bool muted = false;
    Fader volume;
    Fader snapshotGain;
    Fader snapshotTreble;
};

/// A state of the whole mix: changes in dB by bus. A bus that isn't named plays as it was baked.
class MixSnapshot : public Asset {
public:
    std::map<std::string, float> volume;
    std::map<std::string, float> treble;

    REFLECT(MixSnapshot, Asset, volume, treble)
};

}  // namespace Brennik::Engine
