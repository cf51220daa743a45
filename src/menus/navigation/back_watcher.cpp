/*
 * Polls the Escape key on each update and passes a press to a list of triggers that all share.
 * Each press filters a copy of the list twice, first for triggers that can answer, then for those
 * not covered. The choice to minimise falls between the two filters, so a trigger that is merely
 * covered still keeps the game in front.
 */
#include "menus/navigation/back_watcher.h"

#include "engine/canvas/box.h"
#include "engine/canvas/canvas.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "menus/navigation/ui_facade.h"
#include "platform/input/ui_input.h"

namespace Brennik::Tolvik {

namespace {

std::vector<Ref<IBackTrigger>> triggers;

}  // namespace

void BackWatcher::Add(Ref<IBackTrigger> trigger) {
    std::erase_if(triggers, [](const Ref<IBackTrigger>& other) { return !other; });
    if (std::find(triggers.begin(), triggers.end(), trigger) == triggers.end()) triggers.push_back(trigger);
}

void BackWatcher::Remove(Ref<IBackTrigger> trigger) { std::erase(triggers, trigger); }

void BackWatcher::Exit() {
    Log::Info("sent to the background");
    if (Window::IsOpen()) Window::Minimize();
}

void BackWatcher::OnUpdate() {
    if (!Input::WentDown(Key::Escape)) return;

    // A copy, because handling a trigger may add or remove others, which would upset a loop over
    // the shared list.
    std::vector<Ref<IBackTrigger>> ready = triggers;
    std::erase_if(ready, [](const Ref<IBackTrigger>& trigger) { return !trigger || !trigger->IsInteractable(); });
    if (ready.empty() && UIFacade::Mode() == UIMode::Full && UIInput::IsEnabled()) return Exit();

    // IsCovered is asked only of triggers that passed IsInteractable, which is why
    // ButtonBackTrigger can use its button there unchecked.
    std::erase_if(ready, [](const Ref<IBackTrigger>& trigger) { return trigger->IsCovered(); });
    for (const Ref<IBackTrigger>& trigger : ready) {
        // Handling one trigger may destroy a later one, so each is tested again.
        if (trigger) trigger->Handle();
    }
}

void ButtonBackTrigger::OnCreate() {
    if (!button) button = GetComponent<Button>();
    BackWatcher::Add(this);
}

bool ButtonBackTrigger::IsInteractable() const { return IsActiveAndEnabled() && button && button->Answers(); }

bool ButtonBackTrigger::IsCovered() const {
    const Ref<Canvas> canvas = button->GetInParents<Canvas>();
    const Ref<Object> hit = canvas ? Pointers::Raycast(Box::Of(*button->Owner()).ScreenRect().Center()) : nullptr;
    // A hit on the button's own canvas, or on one of equal or lower order, doesn't count as cover.
    return hit && hit->GetInParents<Canvas>()->Order() > canvas->Order();
}

void ButtonBackTrigger::Handle() {
    if (button) button->OnClick();
}

REGISTER(BackWatcher)
REGISTER(ButtonBackTrigger)

}  // namespace Brennik::Tolvik
