/*
 * Loads the standard material on first use and keeps it for later calls.
 */
#include "engine/render/material.h"

namespace Brennik::Engine {

REGISTER(Material)

const Material& Material::Default() {
    static Ref<Material> standard;
    if (!standard) standard = LoadAsset<Material>("materials/gummy");
    return *standard;
}

}  // namespace Brennik::Engine
