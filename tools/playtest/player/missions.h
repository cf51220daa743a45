#pragma once

#include "playtest/player/targets.h"

namespace Brennik::Tolvik {
class SkeetStateMachine;
}

namespace Brennik::Playtest {

/// Draws, replays the mission's solution if it has one, and shoots at what is left. It spares the decoys.
class MissionPlayer final : public ModePlayer {
public:
    void Look(const Probe& screen) override;
    bool Play(Player& player) override;

private:
    bool ReplaySolution(Player& player, const Tolvik::CharacterInfo& self);
    /// Shoots the decoys, or else the ground.
    void PlayToLose(Player& player, const Tolvik::CharacterInfo& self);

    Ref<Tolvik::SkeetStateMachine> machine;
    TargetHunter hunter;
};

}  // namespace Brennik::Playtest
