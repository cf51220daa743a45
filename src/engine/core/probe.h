#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Brennik::Engine {

/// What a person in front of the screen could tell about the game, for playtests.
struct Probe {
    struct Button {
        std::string name;  // of its object
        std::string text;
        Vec2 position;  // a point where a tap reaches it, in screen pixels
    };

    std::vector<std::string> states;     // the current state of each running machine
    std::vector<std::string> texts;      // visible, without their tags
    std::vector<std::string> pictures;   // visible sprites, as content calls them
    std::vector<Button> buttons;         // pressable
    std::vector<std::string> overflows;  // visible texts that don't fit their box

    /// Asks every source.
    static Probe Take();
};

/// A module that has something to tell defines one of these in its `.cpp`.
struct ProbeSource {
    explicit ProbeSource(void (*report)(Probe&));
};

}  // namespace Brennik::Engine
