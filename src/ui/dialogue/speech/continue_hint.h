#pragma once

#include "ui/dialogue/speech/dialogue_item.h"

namespace Brennik::Tolvik {

/// The prompt that pulses for as long as a screen waits for a tap, also in a pause.
class ContinueHint : public AbstractDialogueItem {
public:
    void SetMessage(const std::string& message) override;

private:
    Routine Sequence() override;
    Routine Fade(float target, float duration);
};

/// The prompts that the dialogue service lends out.
class ContinueHintPool : public DialogueItemPool<ContinueHint> {};

}  // namespace Brennik::Tolvik
