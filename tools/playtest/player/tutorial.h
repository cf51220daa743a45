#pragma once

#include "playtest/player/targets.h"

namespace Brennik::Tolvik {
class TutorialStateMachine;
}

namespace Brennik::Playtest {

/// Raises the weapon, fires it and hits a can, each as soon as the tutorial allows it.
class TutorialPlayer final : public ModePlayer {
public:
    void Look(const Probe& screen) override;
    bool Play(Player& player) override;

private:
    Ref<Tolvik::TutorialStateMachine> machine;
    TargetHunter hunter;
};

}  // namespace Brennik::Playtest
