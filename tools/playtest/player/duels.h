#pragma once

#include "playtest/player/mode_player.h"

namespace Brennik::Playtest {

/// Draws, and fights a bot wherever there is one.
class DuelPlayer final : public ModePlayer {
public:
    void Look(const Probe& screen) override;
    bool Play(Player& player) override;

private:
    /// The best part of the foe that isn't behind cover.
    Mark ChooseMark(const Skill& skill) const;

    Ref<Tolvik::Character> self;
    Ref<Tolvik::Character> foe;
    bool mayDraw = false;
};

}  // namespace Brennik::Playtest
