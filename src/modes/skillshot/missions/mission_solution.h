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

        float age = 0;  // likewise since the level was loaded, which is the clock that its moving parts keep
        REFLECT_RECORD(angle, time, age)
    };

    void OnCreate() override;
    /// Whether a shot's moment has come, at that time on the mission's clock.
    bool IsDue(const Shot& shot, float missionTime) const;

    std::vector<Shot> shots;

private:
    float loadedAt = 0;

    REFLECT(MissionSolution, Component, shots)
};

}  // namespace Brennik::Tolvik
