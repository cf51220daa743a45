/*
 * Lists the enabled renderers, each knowing its own slot so that it can leave without a search,
 * and joins the bounds of those under an object.
 */
#include "engine/render/renderer.h"

namespace Brennik::Engine {
namespace {

std::vector<Renderer*> renderers;

}  // namespace

std::span<Renderer* const> Renderer::All() { return renderers; }

void Renderer::OnEnable() {
    slot = renderers.size();
    renderers.push_back(this);
}

void Renderer::OnDisable() {
    // The last renderer fills the gap, so the order changes. If this one is the last, it replaces
    // itself and is then popped.
    renderers[slot] = renderers.back();
    renderers[slot]->slot = slot;
    renderers.pop_back();
}

std::optional<Bounds> VisibleBounds(const Object& root) {
    std::optional<Bounds> all;
    for (const Ref<Renderer>& renderer : root.GetAllInChildren<Renderer>()) {
        const std::optional<Bounds> bounds = renderer->IsEnabled() ? renderer->WorldBounds() : std::nullopt;
        if (!bounds) continue;
        if (!all) all = bounds;
        all->Encapsulate(*bounds);
    }
    return all;
}

}  // namespace Brennik::Engine
