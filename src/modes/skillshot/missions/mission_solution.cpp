/*
 * Holds a shot back until both the mission's clock and the time since OnCreate have reached its
 * marks.
 */
#include "modes/skillshot/missions/mission_solution.h"

namespace Brennik::Tolvik {

REGISTER(MissionSolution)

void MissionSolution::OnCreate() { loadedAt = Time::Now(); }

bool MissionSolution::IsDue(const Shot& shot, float missionTime) const {
    return missionTime >= shot.time && Time::Now() - loadedAt >= shot.age;
}

}  // namespace Brennik::Tolvik
