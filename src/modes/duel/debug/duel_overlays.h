#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// On a bot: shows its state at the bottom of its side of the screen.
class DiradStateMachineDebug final : public Component {
public:
    void OnCreate() override { isOnLeftSide = object->Forward().x > 0; }
    void OnGui() override;

private:
    bool isOnLeftSide = false;
};

/// Beside the duel's state machine: shows its state and the player's record.
class DuelStateMachineDebug final : public Component {
public:
    void OnGui() override;
};

/// Beside the duel's state machine: shows the arena's name, in a development build whose preference asks for that.
class ArenaDebug final : public Component {
public:
    static constexpr std::string_view Preference = "Arena Debug";  // "1" for on

    static bool ShouldBeEnabled();
    void OnCreate() override;
    void OnGui() override;
};

}  // namespace Brennik::Tolvik
