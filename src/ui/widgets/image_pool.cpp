/*
 * Registers the image pool, which adds nothing to its base.
 */
#include "ui/widgets/image_pool.h"

namespace Brennik::Tolvik {

REGISTER(ImagePool)

}  // namespace Brennik::Tolvik
