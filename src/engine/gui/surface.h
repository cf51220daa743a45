#pragma once

#include <map>
#include <memory>

#include "engine/core/probe.h"
#include "engine/gui/item.h"

namespace Brennik::Engine::Gui {

/// Shows a frame's items with Dear ImGui and finds out which were worked. Only `Draw` needs graphics.
class Surface {
public:
    Surface();
    Surface(const Surface&) = delete;
    ~Surface();

    /// Lays the areas out, and hands them this frame's input.
    void Show(std::vector<Item>& areas);
    void Draw();

    /// For each item that was worked in the last `Show`: a slider's new fraction, or 1 for a button.
    std::map<uint64_t, float> answers;
    Probe visible;
    /// Where its controls are, in screen pixels.
    std::vector<Rect> covers;

private:
    struct Graphics;

    void ShowItem(const Item& item, Vec2 scroll);
    void Cover(Rect rect);
    void ShowScrollView(const Item& item, Rect rect);
    void ShowButton(const Item& item, Rect rect);
    void ShowSlider(const Item& item, Rect rect);
    void ShowText(const Item& item, Rect rect);

    std::unique_ptr<Graphics> graphics;
};

}  // namespace Brennik::Engine::Gui
