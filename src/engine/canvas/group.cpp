#include "engine/canvas/group.h"

namespace Brennik::Engine {

REGISTER(Group)
REGISTER(Mask)

}  // namespace Brennik::Engine
