#pragma once

#include "engine/core/probe.h"
#include "playtest/player/aiming.h"

namespace Brennik::Playtest {

/// What the scripted player plays with.
struct Player {
    Player(const Skill& skill, uint64_t seed) : skill(skill), marksman(hands, skill, seed) {}

    Skill skill;
    Hands hands;
    Marksman marksman;
};

/// The scripted player's knowledge of one game mode. It may look at anything in the scene, and changes nothing there.
class ModePlayer {
public:
    virtual ~ModePlayer() = default;

    /// A few times a second, for searches that would be too slow in every frame.
    virtual void Look(const Probe& screen) = 0;
    /// In every frame that isn't paused. False when it has nothing to do, which leaves the hands to the screens.
    virtual bool Play(Player& player) = 0;
};

inline bool IsInState(const Probe& screen, std::string_view state) {
    return std::ranges::find(screen.states, state) != screen.states.end();
}

}  // namespace Brennik::Playtest
