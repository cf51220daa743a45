/*
 * Registers both colour asset types, whose behaviour lives entirely in templates.
 */
#include "framework/assets/custom_asset.h"

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

REGISTER(CustomColorAsset)
REGISTER(CustomColorGroupAsset)

}  // namespace Brennik::Tolvik
