#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// The developer's arena picker, for a duel scene that was started alone.
class DuelSelectArenaUI : public Component {
public:
    void OnGui() override;

    std::vector<Template> arenas;
    /// None stands for all of them.
    Event<Template> OnSelectArena;

private:
    size_t arenaIndex = 0;  // the first that is shown

    REFLECT(DuelSelectArenaUI, Component, arenas)
};

}  // namespace Brennik::Tolvik
