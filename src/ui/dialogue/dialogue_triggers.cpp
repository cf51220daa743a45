/*
 * Connects dialogue events to text on the screen while a trigger is enabled. OnEnable subscribes
 * to the entry of `key` and OnDisable leaves it, so the key must stay the same in between.
 */
#include "ui/dialogue/dialogue_triggers.h"

namespace Brennik::Tolvik {

REGISTER(ContinueTrigger)
REGISTER(HintWithArrowTrigger)
REGISTER(DialogueTarget)

void AbstractHintTrigger::OnEnable() {
    DialogueEvents::Data& data = DialogueEvents::GetData(key);
    data.OnShow.Add(this, &AbstractHintTrigger::Show);
    data.OnHide.Add(this, &AbstractHintTrigger::Hide);
    data.OnForceStop.Add(this, &AbstractHintTrigger::ForceStop);
}

void AbstractHintTrigger::OnDisable() {
    DialogueEvents::Data& data = DialogueEvents::GetData(key);
    data.OnShow.RemoveAll(this);
    data.OnHide.RemoveAll(this);
    data.OnForceStop.RemoveAll(this);
    Hide();  // it would never hear the event that ends what it shows
}

void ContinueTrigger::Show(const std::string& text) {
    // A repeated event leaves a visible prompt as it is, with its old text; HintWithArrowTrigger
    // instead replaces its hint.
    if (dialogue.IsVisible()) return;
    dialogue = DialogueLocator::Service()->Continue(this, text);
    dialogue.SetTextAlignment(textAlignment);
    dialogue.SetOffset(offset);
}

void HintWithArrowTrigger::Show(const std::string& text) {
    hint.Hide();
    hint = DialogueLocator::Service()->Hint(type, space, Owner(), Vec3(0), text);
}

}  // namespace Brennik::Tolvik
