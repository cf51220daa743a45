/*
 * Keeps the list of enabled canvases, and fits outermost canvases to the window and safe areas to
 * its usable part. Both kinds fit themselves on creation and again when the screen is resized. In
 * the layout phase the box of each enabled canvas is settled.
 */
#include "engine/canvas/canvas.h"

#include "engine/device/window.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

std::vector<Ref<Canvas>> enabledCanvases;

void SettleCanvases() {
    for (const Ref<Canvas>& canvas : enabledCanvases) canvas->GetBox().Settle();
}

const PhaseHook layoutHook{Phase::Layout, SettleCanvases};
const PhaseHook resetHook{Phase::Reset, [] { enabledCanvases.clear(); }};

}  // namespace

REGISTER(Canvas)
REGISTER(SafeArea)

float Canvas::ScaleFactor() {
    // The floor of 1 pixel keeps the factor above zero, as FitScreen divides by it. A window of
    // 1920 x 1080 gives 0.788 and 0.96; the smaller one makes the canvas 2436 by about 1370 units.
    const Vec2 factors = glm::max(Screen::Size(), 1.0f) / ReferenceSize;
    return std::min(factors.x, factors.y);
}

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> canvases;
    for (const Ref<Canvas>& canvas : enabledCanvases) {
        // Going in after its equals puts the canvas that was enabled later in front.
        canvases.insert(std::ranges::upper_bound(canvases, canvas->order, {}, &Canvas::order), &*canvas);
    }
    return canvases;
}

void Canvas::OnCreate() {
    Screen::Resized().Add(this, &Canvas::FitScreen);
    FitScreen();
}

void Canvas::OnEnable() { enabledCanvases.emplace_back(this); }

void Canvas::OnDisable() { std::erase(enabledCanvases, this); }

void Canvas::FitScreen() {
    Box& box = GetBox();
    // A canvas below another keeps the scale and box it was given.
    if (const Ref<Object> parent = object->Parent(); parent && parent->GetInParents<Canvas>()) return;
    object->SetLocalScale(Vec3(ScaleFactor()));
    box.SetAnchor(Anchor::At(Align::Center));
    box.SetSize(Screen::Size() / ScaleFactor());
    box.SetPosition(Screen::Size() / 2.0f);
}

void SafeArea::OnCreate() {
    Screen::Resized().Add(this, &SafeArea::FitScreen);
    FitScreen();
}

void SafeArea::FitScreen() {
    const Rect area = Screen::SafeArea();
    GetBox().SetAnchor({area.min / Screen::Size(), area.max / Screen::Size()});
}

}  // namespace Brennik::Engine
