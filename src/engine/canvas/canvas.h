#pragma once

#include <vector>

#include "engine/canvas/box.h"

namespace Brennik::Engine {

/// The root of a screen. It covers the window and is at least as large as the reference size in its own units, so
/// that nothing laid out for that size is ever cut off. Inside another canvas it only gives its part a new `order`.
/// A disabled canvas neither draws nor takes input.
class Canvas : public Element {
public:
    static constexpr Vec2 ReferenceSize{2436, 1125};

    /// Screen pixels to a canvas unit.
    static float ScaleFactor();
    /// The enabled canvases of all scenes, from back to front.
    static std::vector<Canvas*> Sorted();

    int Order() const { return order; }
    void SetOrder(int value) { order = value; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitScreen();

    int order = 0;  // higher is in front; among equals, the one enabled later

    REFLECT(Canvas, Element, order)
};

/// Keeps its box, whose parent must cover the screen, clear of notches and rounded corners.
class SafeArea : public Element {
public:
    void OnCreate() override;

private:
    void FitScreen();
};

}  // namespace Brennik::Engine
