#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Brennik::Engine {

class Graphic;
class Mask;
class Object;
class PointerTarget;

/// What all canvases show at this moment, from back to front. Drawing, raycasts and playtests all read it, so they
/// agree. Hidden trees are never entered. It must not outlive a change of the scene.
class VisibleTree {
public:
    static constexpr int None = -1;

    struct Item {
        Object* object = nullptr;
        Rect rect;  // in the object's space
        float alpha = 1;
        bool reachable = true;  // no group lets taps pass through it
        int parent = None;      // indices into the items
        int clippedBy = None;
        const Mask* mask = nullptr;
        Graphic* graphic = nullptr;
        PointerTarget* target = nullptr;

        bool CatchesTouches() const;
    };

    VisibleTree();

    const std::vector<Item>& Items() const { return items; }
    /// Whether the screen point lies in the item's box and in all masks above it.
    bool Contains(const Item& item, Vec2 point) const;
    /// Whether all masks above the item leave the screen point open.
    bool IsUnmasked(const Item& item, Vec2 point) const;
    /// The foremost object that catches a touch there, or null.
    Object* Raycast(Vec2 point) const;

private:
    void Add(Object& object, Item item, bool isCanvasRoot);

    std::vector<Item> items;
};

}  // namespace Brennik::Engine
