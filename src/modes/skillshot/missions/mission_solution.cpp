#include "modes/skillshot/missions/mission_solution.h"

namespace Brennik::Tolvik {

REGISTER(MissionSolution)

}  // namespace Brennik::Tolvik
