#pragma once

#include "engine/scene/component.h"

namespace Brennik::Tolvik {

class LocalizedText;
enum class SaveTrouble;

/// Tells the player, over every screen, that their progress can't be saved and why, and later that it can again.
class SaveNotice final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSavingChanged(SaveTrouble trouble, const std::string& file);
    Routine ShowFor(float seconds);

    Ref<Object> notice;
    Ref<LocalizedText> heading;
    Ref<LocalizedText> reason;
    Ref<Object> failedIcon;
    Ref<Object> workingIcon;
    Color failedColor;
    Color workingColor;
    /// Real seconds.
    float duration = 7;

    REFLECT(SaveNotice, Component, notice, heading, reason, failedIcon, workingIcon, failedColor, workingColor,
            duration)
};

}  // namespace Brennik::Tolvik
