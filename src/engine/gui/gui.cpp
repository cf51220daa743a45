/*
 * Collects the calls of the GUI hooks into a tree of items, then has the surface lay it out, show
 * it and catch the input. Controls answer at once, from what the surface caught in the frame
 * before, matched by item id. `open` is the stack of groups being filled, and is there only for
 * the hooks that `Step` runs; a closed group moves into its parent, an area into `areas`. The draw
 * hook then paints what `Step` has prepared.
 */
#include "engine/gui/gui.h"

#include <utility>

#include "engine/canvas/pointers.h"
#include "engine/core/strings.h"
#include "engine/device/window.h"
#include "engine/gui/gizmo_switch.h"
#include "engine/gui/surface.h"
#include "engine/scene/world.h"

namespace Brennik::Engine::Gui {
namespace {

std::vector<Item> areas;         // those finished in this frame
std::vector<Item> open;          // the whole screen, then the open groups, outermost first
std::optional<Surface> surface;  // made when something is first shown
bool isShowing = false;
GizmoSwitch gizmoSwitch;

// Fills in what the item inherits, and derives its id from its kind, its place and its parent's
// id. A control keeps its id from frame to frame as long as the number of items before it in its
// group stays the same.
Item MakeItem(Item::Kind kind, Style style, std::string text = {}) {
    if (open.empty()) throw std::logic_error("the developer GUI can only be used in OnGui");
    const Item& parent = open.back();
    if (style.fontSize <= 0) style.fontSize = parent.style.fontSize;
    style.enabled &= parent.style.enabled;
    // A finished area goes to `areas` and not to its parent, so its place is counted there.
    const size_t place = kind == Item::Kind::Area ? areas.size() : parent.children.size();
    const uint64_t id = Hash(std::to_string(place), parent.id + uint64_t(kind));
    return {.kind = kind, .style = style, .text = std::move(text), .id = id};
}

// The reference holds only until the next item is added to the same group, which may move the
// children in memory.
Item& Add(Item::Kind kind, const Style& style, std::string text = {}) {
    Item item = MakeItem(kind, style, std::move(text));
    return open.back().children.emplace_back(std::move(item));
}

Group Open(Item::Kind kind, const Style& style, Rect rect = {}) {
    open.push_back(MakeItem(kind, style));
    open.back().rect = rect;
    return {};
}

std::optional<float> AnswerOf(const Item& item) {
    // While the hooks run, `isShowing` still tells of the frame before. If nothing was shown then,
    // there may be no surface, or one with older answers.
    if (!isShowing || !surface->answers.contains(item.id)) return {};
    return surface->answers.at(item.id);
}

bool Choice(bool isOn, std::string text, const Style& style) {
    Item& item = Add(Item::Kind::Button, style, std::move(text));
    item.isOn = isOn;
    return AnswerOf(item).has_value();
}

void Step() {
    constexpr float fontShare = 0.024f;
    areas.clear();
    // A screen 1000 pixels high gives a font of 24; one of 400 would give 9.6, which is raised to
    // 12.
    open.push_back(
        {.style = {.fontSize = std::max(12.0f, Screen::Size().y * fontShare)}, .rect = {{0, 0}, Screen::Size()}});
    World::RunGuiHooks();
    gizmoSwitch.OnGui();
    // The controls outside any area go first, so that the areas are drawn over them.
    if (!open[0].children.empty()) areas.insert(areas.begin(), std::move(open[0]));
    open.clear();

    isShowing = !areas.empty();
    if (!isShowing) return Pointers::SetCovers({});
    if (!surface) surface.emplace();
    surface->Show(areas);
    Pointers::SetCovers(surface->covers);
}

void Report(Probe& probe) {
    if (!isShowing) return;
    std::ranges::copy(surface->visible.texts, std::back_inserter(probe.texts));
    std::ranges::copy(surface->visible.buttons, std::back_inserter(probe.buttons));
}

const PhaseHook step{Phase::Gui, Step};
const PhaseHook draw{Phase::DrawGui, [] {
                         if (isShowing) surface->Draw();
                     }};
const PhaseHook reset{Phase::Reset, [] {
                          isShowing = false;
                          surface.reset();
                          gizmoSwitch = {};
                      }};
const ProbeSource probeSource{Report};

}  // namespace

// The handle itself holds nothing and closes whatever group is innermost, so groups must end in
// the reverse order of their opening. The group is popped first, which makes `open.back()` its
// parent.
Group::~Group() {
    Item group = std::move(open.back());
    open.pop_back();
    (group.kind == Item::Kind::Area ? areas : open.back().children).push_back(std::move(group));
}

Group Area(Rect rect, const Style& style) { return Open(Item::Kind::Area, style, rect); }
Group Row(const Style& style) { return Open(Item::Kind::Row, style); }
Group Column(const Style& style) { return Open(Item::Kind::Column, style); }

Group ScrollView(const Style& style) {
    Style growing = style;
    growing.grow = std::max(style.grow, 1.0f);
    return Open(Item::Kind::ScrollView, growing);
}

void Space(float length) {
    Item& space = Add(Item::Kind::Space, {});
    (open.back().kind == Item::Kind::Row ? space.style.width : space.style.height) = length;
}

void FlexibleSpace() { Add(Item::Kind::Space, {.grow = 1}); }
void Label(std::string text, const Style& style) { Add(Item::Kind::Label, style, std::move(text)); }
void Panel(std::string text, const Style& style) { Add(Item::Kind::Panel, style, std::move(text)); }
bool Button(std::string text, const Style& style) { return Choice(false, std::move(text), style); }
// A click makes `Choice` true, which flips the value; without one it comes back unchanged.
bool Toggle(bool value, std::string text, const Style& style) { return value != Choice(value, std::move(text), style); }

float Slider(float value, float min, float max, const Style& style) {
    Item& slider = Add(Item::Kind::Slider, style);
    // Between 10 and 20, an answer of 0.25 gives 12.5. The fraction is set after that, so the
    // thumb already shows the new value in this frame.
    if (const std::optional<float> fraction = AnswerOf(slider)) value = std::lerp(min, max, *fraction);
    slider.fraction = InverseLerp(min, max, value);
    return value;
}

int SelectionGrid(int selected, const std::vector<std::string>& items, int columns, const Style& style) {
    const Group grid = Column(style);
    const Style cell{.width = 1, .grow = 1};  // equally wide, whatever they hold
    const int count = int(items.size());
    int chosen = selected;
    // With 0 columns the loop over the rows would not advance.
    columns = std::max(columns, 1);
    for (int first = 0; first < count; first += columns) {
        const Group row = Row({.grow = 1});
        for (int i = first; i < first + columns; ++i) {
            if (i >= count) {
                // Fills up the last row so that its cells line up with those above: 5 items in 3
                // columns end with one space.
                Add(Item::Kind::Space, cell);
            } else if (Choice(i == selected, items[i], cell)) {
                chosen = i;
            }
        }
    }
    return chosen;
}

int Toolbar(int selected, const std::vector<std::string>& items, const Style& style) {
    return SelectionGrid(selected, items, int(items.size()), style);
}

}  // namespace Brennik::Engine::Gui
