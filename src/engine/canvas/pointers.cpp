/*
 * Turns each frame's touches, mouse position and wheel into calls on the interface's targets. The
 * `Interface` hook runs one shared `Dispatcher`, which keeps a `Gesture` per finger from press to
 * lift and tracks what the mouse hovers over. Targets come from `Pointers::Raycast`, which honours
 * the covers before it searches a fresh `VisibleTree`, and from `TargetOf`. A press becomes either
 * a click or a drag, since passing the drag threshold releases the pressed target.
 */
#include "engine/canvas/pointers.h"

#include <map>

#include "engine/canvas/canvas.h"
#include "engine/canvas/group.h"
#include "engine/canvas/visible_tree.h"
#include "engine/device/input.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

/// How far a finger may wander, in canvas units, before it drags.
constexpr float DragThreshold = 24;

/// The nearest target at or above what lies under the point, if it answers.
template <class Target>
Ref<Target> TargetOf(Ref<Object> hit) {
    // The search stops at the nearest target even if that one doesn't answer, so a switched-off
    // button isn't passed over in favour of a target above it.
    const Ref<Target> target = hit ? hit->GetInParents<Target>() : nullptr;
    return target && target->Answers() ? target : nullptr;
}

/// One finger, from its press to its lift.
class Gesture {
public:
    explicit Gesture(Vec2 start) : start(start) {
        const Ref<Object> hit = Pointers::Raycast(start);
        pressed = TargetOf<PointerTarget>(hit);
        dragged = TargetOf<DragTarget>(hit);
        if (dragged) dragged->OnTouch();
        if (pressed) pressed->OnPress();
    }

    void Move(Vec2 point) {
        if (!dragged) return;
        // `start` and `point` are in screen pixels, so the threshold is scaled from canvas units:
        // at a scale factor of 2 the finger must travel more than 48 pixels.
        if (!dragging && glm::distance(point, start) > DragThreshold * Canvas::ScaleFactor()) {
            // Must come before `dragging` is set: here it only releases the press, while
            // afterwards it would also end the new drag.
            Cancel();
            dragging = true;
            dragged->OnDragBegin(start);
        }
        if (dragging) dragged->OnDrag(point);
    }

    void Lift(Vec2 point) {
        // Copied first because `Cancel` empties `pressed`. The new raycast then demands that the
        // finger still be over the same target.
        const Ref<PointerTarget> target = pressed;
        Cancel();
        if (target && target == TargetOf<PointerTarget>(Pointers::Raycast(point))) target->OnClick();
    }

    void Cancel() {
        // Each field is cleared before its handler runs, so a second `Cancel` reports nothing
        // twice.
        if (const Ref<PointerTarget> target = std::exchange(pressed, nullptr)) target->OnRelease();
        if (std::exchange(dragging, false) && dragged) dragged->OnDragEnd();
    }

private:
    Vec2 start;
    Ref<PointerTarget> pressed;
    Ref<DragTarget> dragged;
    bool dragging = false;
};

/// Follows all fingers and the mouse.
struct Dispatcher {
    void Update() {
        FollowMouse();
        for (const Touch& touch : Input::Touches()) {
            if (enabled && touch.finger != Input::RestingFinger) Follow(touch);
        }
        // Checked after the touches, so that a handler that switches pointers off also ends the
        // presses of this frame.
        if (!enabled) {
            for (auto& [finger, gesture] : std::exchange(gestures, {})) gesture.Cancel();
        }
    }

    void Follow(const Touch& touch) {
        if (touch.phase == TouchPhase::Began) {
            if (auto stale = gestures.extract(touch.finger)) stale.mapped().Cancel();
            gestures.emplace(touch.finger, Gesture(touch.position));
        } else if (!touch.IsLifted()) {
            // A finger without a gesture, for example one that came down while pointers were off,
            // is ignored until it presses anew.
            if (gestures.contains(touch.finger)) gestures.at(touch.finger).Move(touch.position);
        } else if (auto ended = gestures.extract(touch.finger)) {
            touch.phase == TouchPhase::Ended ? ended.mapped().Lift(touch.position) : ended.mapped().Cancel();
        }
    }

    void FollowMouse() {
        const Vec2 point = Input::PointerPosition();
        // The position is stored even when the frame is then skipped. Hover is looked up only on
        // movement, so after a touch it returns once the mouse moves.
        const bool moved = std::exchange(mouse, point) != point;
        if (!enabled || !Input::Touches().empty()) return Hover(nullptr);
        if (moved) Hover(TargetOf<PointerTarget>(Pointers::Raycast(point)));
        if (Input::Wheel() == Vec2(0)) return;
        if (const auto target = TargetOf<DragTarget>(Pointers::Raycast(point))) target->OnWheel(Input::Wheel());
    }

    void Hover(Ref<PointerTarget> target) {
        if (target == hovered) return;
        if (hovered) hovered->OnHover(false);
        hovered = target;
        if (hovered) hovered->OnHover(true);
    }

    bool enabled = true;
    std::map<int, Gesture> gestures;
    Vec2 mouse{0.0f};
    Ref<PointerTarget> hovered;
    std::vector<Rect> covers;
};

Dispatcher dispatcher;

const PhaseHook inputHook{Phase::Interface, [] { dispatcher.Update(); }};
// Drops gestures and hover without telling their targets, removes the covers and switches pointers
// on again.
const PhaseHook resetHook{Phase::Reset, [] { dispatcher = {}; }};

}  // namespace

bool PointerTarget::Answers() const {
    // A disabled group has no say; an enabled one must be interactable and not fully transparent.
    return interactable && IsActiveAndEnabled() && std::ranges::all_of(GetAllInParents<Group>(), [](Ref<Group> group) {
               return !group->IsEnabled() || (group->IsInteractable() && group->Alpha() > 0);
           });
}

bool Pointers::IsEnabled() { return dispatcher.enabled; }

void Pointers::SetEnabled(bool enabled) { dispatcher.enabled = enabled; }

Ref<Object> Pointers::Raycast(Vec2 point) { return IsCovered(point) ? nullptr : VisibleTree().Raycast(point); }

void Pointers::SetCovers(std::vector<Rect> covers) { dispatcher.covers = std::move(covers); }

bool Pointers::IsCovered(Vec2 point) {
    return std::ranges::any_of(dispatcher.covers, [point](const Rect& cover) { return cover.Contains(point); });
}

}  // namespace Brennik::Engine
