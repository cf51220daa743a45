#pragma once

#include "engine/canvas/pointers.h"

namespace Brennik::Engine {

/// A window onto a larger child, which drags and the mouse wheel move. It glides on when let go and springs back from
/// beyond its ends, in real time. A `Mask` on the same object hides what sticks out.
class ScrollView : public DragTarget {
public:
    Ref<Box> Content() const { return content ? &Box::Of(*content) : nullptr; }
    Box& Viewport() const { return GetBox(); }
    /// Ends its gliding.
    void StopMovement() { velocity = {}; }

    void OnTouch() override { StopMovement(); }
    void OnDragBegin(Vec2 point) override;
    void OnDrag(Vec2 point) override;
    void OnDragEnd() override { grip.reset(); }
    void OnWheel(Vec2 notches) override;
    void OnLateUpdate() override;
    void OnValidate() override;

private:
    Vec2 Axes() const { return {horizontal, vertical}; }
    /// How far beyond its ends the content would be at this position.
    Vec2 Overshoot(Vec2 position) const;

    Ref<Object> content;
    bool horizontal = false;
    bool vertical = false;

    Vec2 velocity{0.0f};
    std::optional<Vec2> grip;  // from the finger to the content's position, while it is dragged

    REFLECT(ScrollView, DragTarget, content, horizontal, vertical)
};

}  // namespace Brennik::Engine
