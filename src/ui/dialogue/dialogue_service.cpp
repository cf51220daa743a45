/*
 * Builds two shortcuts on Insult with a bubble that doesn't stay: one drops the handle, the other
 * checks it every frame until it stops running.
 */
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

void IDialogueService::InsultAndForget(Ref<IDialogueTarget> target, const std::string& message, Color color) {
    Insult(target, message, color, false);
}

Routine IDialogueService::InsultSequence(Ref<IDialogueTarget> target, std::string message, Color color) {
    const DialogueHandle bubble = Insult(target, message, color, false);
    while (bubble.IsRunning()) co_await NextFrame();
}

}  // namespace Brennik::Tolvik
