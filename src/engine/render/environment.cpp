/*
 * Keeps the enabled lights and skies in the order of enabling, and `For` picks the latest whose
 * owner's layer is in the mask.
 */
#include "engine/render/environment.h"

namespace Brennik::Engine {
namespace {

std::vector<const Light*> lights;
std::vector<const Sky*> skies;

template <class T>
const T* LastOn(const std::vector<const T*>& candidates, LayerMask layers) {
    // Searching from the back lets the newest win, and disabling it brings back the one before.
    const auto found = std::find_if(candidates.rbegin(), candidates.rend(), [&](const T* candidate) {
        return layers.Contains(candidate->Owner()->GetLayer());
    });
    return found == candidates.rend() ? nullptr : *found;
}

}  // namespace

REGISTER(Light)
REGISTER(Sky)

const Light* Light::For(LayerMask layers) { return LastOn(lights, layers); }

void Light::OnEnable() { lights.push_back(this); }

void Light::OnDisable() { std::erase(lights, this); }

const Sky* Sky::For(LayerMask layers) { return LastOn(skies, layers); }

void Sky::OnEnable() { skies.push_back(this); }

void Sky::OnDisable() { std::erase(skies, this); }

}  // namespace Brennik::Engine
