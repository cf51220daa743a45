#pragma once

#include <cstdint>

#include "engine/gui/gui.h"

namespace Brennik::Engine::Gui {

/// One call of this frame. They are kept as a tree, because a layout with flexible space has to measure first.
struct Item {
    enum class Kind { Area, Row, Column, ScrollView, Space, Label, Panel, Button, Slider };

    float Gap() const { return style.fontSize * 0.25f; }
    float ScrollbarWidth() const { return style.fontSize * 0.8f; }
    /// Between its edges and what it holds.
    Vec2 Padding() const;
    /// Gives it that rectangle, and lays out all that it holds.
    void Arrange(Rect slot);

    Kind kind = Kind::Area;
    Style style;
    std::string text;
    bool isOn = false;   // a button that is the chosen one
    float fraction = 0;  // of a slider
    uint64_t id = 0;     // the same from frame to frame
    Rect rect;
    std::vector<Item> children;
};

}  // namespace Brennik::Engine::Gui
