#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// The designer's proof that a trick shot can be made. The game ignores it; the scripted player replays it, and then
/// shoots at whatever is left.
class MissionSolution : public Component {
public:
    struct Shot {
        float angle = 0;  // degrees above level
        float time = 0;   // on the mission's clock, at the earliest

        REFLECT_RECORD(angle, time)
    };

    std::vector<Shot> shots;

    REFLECT(MissionSolution, Component, shots)
};

}  // namespace Brennik::Tolvik
