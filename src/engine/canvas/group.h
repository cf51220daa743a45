#pragma once

#include "engine/canvas/box.h"

namespace Brennik::Engine {

/// Fades everything on and below its object, and decides whether that takes input. Groups nest. At alpha 0 the tree
/// costs nothing and taps pass through it.
class Group : public Element {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }
    /// Without it, taps pass through to what lies behind.
    bool BlocksInput() const { return blocksInput; }
    void SetBlocksInput(bool value) { blocksInput = value; }
    /// Without it, taps are swallowed but do nothing.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

private:
    float alpha = 1;
    bool blocksInput = true;
    bool interactable = true;

    REFLECT(Group, Element, alpha, blocksInput, interactable)
};

/// Cuts what is below its object to its box, for the eye and for taps.
class Mask : public Element {
public:
    float Radius() const { return radius; }
    /// Whether the masks over the object, its own among them, leave this screen point open. Round corners count as
    /// square ones. A canvas ends the search, since the masks around it don't cut it.
    static bool Reveals(Object& object, Vec2 point);

private:
    float radius = 0;  // of its corners

    REFLECT(Mask, Element, radius)
};

}  // namespace Brennik::Engine
