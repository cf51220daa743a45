#pragma once

#include "engine/canvas/canvas.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "engine/scene/content.h"
#include "support/world_test.h"

namespace Brennik {

/// A world whose screen has the reference size, so that a canvas unit is a pixel.
class CanvasFixture : public WorldTest {
protected:
    CanvasFixture() { Screen::Resize(int(Canvas::ReferenceSize.x), int(Canvas::ReferenceSize.y)); }

    /// A canvas with these children.
    static Ref<Object> Show(std::string_view children, int order = 0) {
        return Spawn(fmt::format("{{components: {{Canvas: {{order: {}}}}}, children: {{{}}}}}", order, children));
    }

    template <class T>
    static Ref<T> Get(std::string_view name) {
        return Scenes::FindObject(name)->GetComponent<T>();
    }

    /// Left, bottom, right and top, in whole pixels.
    static std::array<int, 4> Edges(std::string_view name) {
        const Rect rect = Box::Of(*Scenes::FindObject(name)).ScreenRect();
        return {RoundToInt(rect.min.x), RoundToInt(rect.min.y), RoundToInt(rect.max.x), RoundToInt(rect.max.y)};
    }

    static void Drag(Vec2 from, Vec2 to, int frames) {
        Input::Feed::Press(0, from);
        RunFrames();
        for (int frame = 1; frame <= frames; ++frame) {
            Input::Feed::Move(0, Lerp(from, to, float(frame) / float(frames)));
            RunFrames();
        }
        Input::Feed::Lift(0);
        RunFrames(2);
    }

    static void Tap(Vec2 point) { Drag(point, point, 0); }
};

}  // namespace Brennik
