/*
 * Only registers `CameraShakeSource`, whose code is all in its header.
 */
#include "stage/camera/camera_shake.h"

namespace Brennik::Tolvik {

REGISTER(CameraShakeSource)

}  // namespace Brennik::Tolvik
