#pragma once

#include "engine/canvas/scroll_view.h"
#include "framework/routines/value_sequence.h"

namespace Brennik::Tolvik {

/// Moves a horizontal scroll view to a distance along its content.
class Scroller : public Tracked {
public:
    Scroller(Ref<ScrollView> context, Curve scrollMovement)
        : scrollView(context), sequence(std::move(scrollMovement)) {}

    Box& Content() const { return *scrollView->Content(); }
    /// How far it can scroll.
    float MaxSize() const { return Content().Width() - scrollView->Viewport().Width(); }
    Vec2 Position() const { return Content().Position(); }
    void SetPosition(Vec2 position) { Content().SetPosition(position); }
    void ResetPosition() { SetPosition({0, 0}); }

    /// The content's x that shows this distance.
    float WithOffset(float position) const { return offset - std::min(position, MaxSize()); }
    void SetOffset(float value) { offset = value; }

    void SnapToPosition(float position);
    Routine ScrollToPosition(float position);

private:
    Ref<ScrollView> scrollView;
    FloatSequence sequence;
    float offset = 0;
};

}  // namespace Brennik::Tolvik
