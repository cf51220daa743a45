#pragma once

#include "modes/arena.h"

namespace Brennik::Tolvik {

/// The shooting range. It has no entry modes, only two surroundings for missions to choose from.
class SkeetArena : public Arena<IArenaEntryMode> {
public:
    void ChangeEnvironment(ArenaEnvironmentMode mode);

    Routine Cleanup() override { return {}; }
    Routine ResetMode() override { return {}; }
    void EnterMode() override {}
    void ExitMode() override {}

protected:
    int GetTimesPlayedThisArena() override { return 0; }
    std::vector<Ref<IArenaEntryMode>> FindEntryModes() override { return {}; }

private:
    Ref<Object> groupInfinite;
    Ref<Object> groupBackdrop;

    REFLECT(SkeetArena, Component, groupInfinite, groupBackdrop)
};

}  // namespace Brennik::Tolvik
