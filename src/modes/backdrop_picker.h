#pragma once

#include "modes/arena.h"

namespace Brennik::Tolvik {

/// Shows the surroundings that an arena asks for, and hides the others.
class BackdropPicker : public Component {
public:
    struct BackdropItems {
        ArenaEnvironmentMode mode = ArenaEnvironmentMode::Backdrop;
        Ref<Object> backdrop;

        REFLECT_RECORD(mode, backdrop)
    };

    void SetActiveBackdrop(ArenaEnvironmentMode mode);

private:
    std::vector<BackdropItems> items;

    REFLECT(BackdropPicker, Component, items)
};

}  // namespace Brennik::Tolvik
