#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/asset.h"

namespace Brennik::Engine {

/// One variation of a sound, as a baked file.
struct SoundClip {
    std::string file;
    float duration = 0;  // seconds
    float lastBeat = 0;  // when its music ends and only the ringing is left; else the duration

    REFLECT_RECORD(file, duration, lastBeat)
};

/// A sound that is played by name: its variations and the rules for playing them.
struct SoundGroup {
    std::string name;
    std::string bus;
    int voices = 4;    // one more makes the oldest give way
    float gap = 0;     // seconds in which a repeated request is ignored
    float chance = 1;  // that a request is heard at all
    float jitter = 0;  // semitones of chance in the pitch
    bool loop = false;
    std::string then;  // the group that starts on this one's last beat
    std::string cuts;  // the bus whose sounds fade out when this one starts, playlists apart
    std::vector<SoundClip> clips;

    REFLECT_RECORD(name, bus, voices, gap, chance, jitter, loop, then, cuts, clips)
};

/// The sound groups baked from one file of recipes, such as "audio/sounds/interface".
class SoundBank : public Asset {
public:
    static constexpr const char* Ending = ".bank";
    static std::unique_ptr<SoundBank> LoadBaked(const std::string& path);

    std::vector<SoundGroup> groups;
};

}  // namespace Brennik::Engine
