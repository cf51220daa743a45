#pragma once

#include "bots/skill/player_stats.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

/// A table of a skill profile, in the middle of the screen. Only the first one stays.
class PlayerRecordingDebug final : public Component {
public:
    static Ref<PlayerRecordingDebug> Instance() { return instance; }

    /// The debug menu's switch: once it is off, `SetVisibility` has no say.
    void SetOverrideVisibility(bool value);
    void SetVisibility(bool value);

    void OnValidate() override;
    void OnCreate() override;
    void OnGui() override;

    PlayerStats stats;

private:
    static inline Ref<PlayerRecordingDebug> instance;

    float width = 0.25f;  // shares of the screen
    float height = 0.5f;
    bool overridden = false;

    REFLECT(PlayerRecordingDebug, Component, width, height)
};

}  // namespace Brennik::Tolvik
