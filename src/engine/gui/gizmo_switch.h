#pragma once

#include "engine/scene/object.h"

namespace Brennik::Engine::Gui {

/// In a development build F10 switches the gizmos, along with a tree of the scenes in which to select an object.
class GizmoSwitch {
public:
    void OnGui();

private:
    /// Only the way to the selected object is unfolded.
    void ListChildren(const Object& parent, int depth);
};

}  // namespace Brennik::Engine::Gui
