#pragma once

#include "engine/canvas/box.h"

namespace Brennik::Engine {

/// Catches the touches on its box, whether or not anything is drawn there, and those on blocking graphics below it.
/// Points are in screen pixels.
class PointerTarget : public Element {
public:
    /// Its own switch. Switched off, it still swallows touches.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// Whether it would answer a touch: it is enabled and interactable, and so is every group above it.
    bool Answers() const;

    /// Whether a playtest lists it among the things that can be pressed.
    virtual bool IsPressable() const { return false; }
    /// How much larger than its box it is drawn, with all below it, to answer a finger.
    virtual float FeedbackScale() const { return 1; }

    virtual void OnHover(bool /*over*/) {}
    virtual void OnPress() {}
    /// The press is over: the finger was lifted, began to drag or was taken away.
    virtual void OnRelease() {}
    /// After `OnRelease`, if the finger was lifted on it.
    virtual void OnClick() {}

private:
    bool interactable = true;

    REFLECT(PointerTarget, Element, interactable)
};

/// A target that also gets the drags and wheel turns that start on the targets below it.
class DragTarget : public PointerTarget {
public:
    /// A finger came down on it or below it.
    virtual void OnTouch() {}
    virtual void OnDragBegin(Vec2 point) = 0;
    /// In every frame of the drag.
    virtual void OnDrag(Vec2 point) = 0;
    virtual void OnDragEnd() = 0;
    virtual void OnWheel(Vec2 notches) = 0;
};

/// Hands touches to the interface.
namespace Pointers {

bool IsEnabled();
/// While it is off nothing can be pressed, and the presses under way end without a click. `Input` is not affected.
void SetEnabled(bool enabled);
/// The foremost object that catches a touch at this screen point, if any.
Ref<Object> Raycast(Vec2 point);
/// The parts of the screen where something in front of every canvas takes the touches, as the developer GUI does.
void SetCovers(std::vector<Rect> covers);
bool IsCovered(Vec2 point);

}  // namespace Pointers
}  // namespace Brennik::Engine
