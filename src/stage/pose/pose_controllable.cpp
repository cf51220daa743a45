/*
 * Registers the pose components, whose methods are all in the header.
 */
#include "stage/pose/pose_controllable.h"

namespace Brennik::Tolvik {

REGISTER(PoseControllable)
REGISTER(PoseTarget)

}  // namespace Brennik::Tolvik
