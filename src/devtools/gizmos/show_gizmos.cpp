#include "engine/render/debug/debug_draw.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// Starts its scene with the gizmos on and its own object selected.
class ShowGizmos final : public Component {
    void OnCreate() override {
        Gizmos::SetEnabled(true);
        Gizmos::Select(Owner());
    }
};

REGISTER(ShowGizmos)

}  // namespace Brennik::Tolvik
