/*
 * Tests a screen point against masks by walking from the object up its parents; a mask on the
 * canvas's own object still counts.
 */
#include "engine/canvas/group.h"

#include "engine/canvas/canvas.h"

namespace Brennik::Engine {

REGISTER(Group)
REGISTER(Mask)

bool Mask::Reveals(Object& object, Vec2 point) {
    for (Ref<Object> at = &object; at; at = at->Parent()) {
        const Ref<Mask> mask = at->GetComponent<Mask>();
        if (mask && mask->IsEnabled() && !mask->GetBox().ScreenRect().Contains(point)) return false;
        if (at->GetComponent<Canvas>()) break;
    }
    return true;
}

}  // namespace Brennik::Engine
