#pragma once

#include "engine/scene/component.h"

namespace Brennik::Engine {

struct DrawList;

/// Anything that cameras draw. It is seen while it is enabled and its object is active.
class Renderer : public Component {
public:
    /// Those that are seen, in no particular order.
    static std::span<Renderer* const> All();

    void OnEnable() override;
    void OnDisable() override;

    /// Multiplies the colours; an alpha below 1 lets what is behind show through.
    Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }
    void SetAlpha(float alpha) { tint.a = alpha; }

    /// None while there is nothing to draw.
    virtual std::optional<Bounds> WorldBounds() const = 0;
    virtual void Submit(DrawList& list) const = 0;
    bool IsOn(LayerMask layers) const { return layers.Contains(object->GetLayer()); }

private:
    Color tint;
    size_t slot = 0;

    REFLECT(Renderer, Component, tint)
};

/// The box around everything that is seen at or below an object.
std::optional<Bounds> VisibleBounds(const Object& root);

}  // namespace Brennik::Engine
