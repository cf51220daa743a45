/*
 * Shows speech bubbles, prompts and hints by borrowing them from pools and handing back a handle,
 * which is empty when nothing could be shown. Bubbles go through Speak, which places the new one
 * beside its target and lifts the older ones out of its way; hints go through Show. Both record
 * what they showed, after dropping finished entries, so that ClearHints can take down the rest
 * when the menu section changes.
 */
#include "hud/dialogue/dialogue.h"

#include "engine/render/camera.h"
#include "menus/navigation/ui_facade.h"
#include "ui/dialogue/speech/continue_hint.h"
#include "ui/dialogue/speech/insult.h"

namespace Brennik::Tolvik {

REGISTER(Dialogue)

namespace {
constexpr float SpeechHeight = 2.5f;
constexpr float SpeechScatter = 0.25f;  // around one unit in front of the speaker
constexpr float WorldHintTime = 1;
}  // namespace

void Dialogue::OnCreate() {
    const Ref<Dialogue> other = DialogueLocator::Service().As<Dialogue>();
    if (other && isStandIn) return Destroy(Owner());
    if (other && other->isStandIn) Destroy(other->Owner());
    DialogueLocator::SetService(this);
}

void Dialogue::OnEnable() {
    UIFacade::OnSectionChanged.Add(this, [this](IMenuSection&) { ClearHints(); });
}

void Dialogue::OnDisable() { UIFacade::OnSectionChanged.RemoveAll(this); }

Ref<Camera> Dialogue::ReferenceCamera() const { return referenceCamera ? referenceCamera : Camera::Main(); }

DialogueHandle Dialogue::Insult(Ref<IDialogueTarget> target, const std::string& message, Color color, bool stay,
                                DialogueCallback callback) {
    return Speak(target, message, color, stay, std::move(callback), std::nullopt);
}

DialogueHandle Dialogue::InsultWithDelay(Ref<IDialogueTarget> target, const std::string& message, Color color,
                                         float delay, bool stay, DialogueCallback callback) {
    return Speak(target, message, color, stay, std::move(callback), delay);
}

DialogueHandle Dialogue::Speak(Ref<IDialogueTarget> target, const std::string& message, Color color, bool stay,
                               DialogueCallback callback, std::optional<float> delay) {
    const Ref<Camera> camera = ReferenceCamera();
    // No target, no camera or no bubble from the pool ends the call before any older bubble is
    // moved. `class` is needed because the method Insult hides the type of that name.
    const Ref<class Insult> bubble = target && camera ? insultPool->Fetch() : nullptr;
    if (!bubble) return {};

    // A target that looks straight at the camera gives 0 and counts as facing right.
    const bool facesRight = glm::dot(target->GetTransform()->Forward(), camera->Owner()->Right()) >= 0;
    const Insult::Side side = facesRight ? Insult::Side::Right : Insult::Side::Left;
    // Range leaves out its upper end, so it draws -1, 0 or 1, and the distance is 0.75, 1 or 1.25.
    const float distance = 1 + SpeechScatter * float(Random::Range(-1, 2));
    const Vec3 offset = Axis::Up * SpeechHeight + Axis::Right * (distance * float(side));
    const DialogueHandle handle = bubble->Prepare({target, offset, camera}, std::move(callback));
    bubble->SetStayOnScreen(stay);
    bubble->SetSide(side);
    bubble->SetColor(color);
    bubble->SetMessage(message);

    // A delayed bubble isn't visible yet but has to stay listed, or the lifting below and
    // ClearHints would miss it.
    std::erase_if(activeInsults, [](const DialogueHandle& older) { return !older.IsVisible() && !older.Delayed(); });
    // Each older bubble rises by the height of the newest, which stands where they all began.
    float above = 0;
    for (const DialogueHandle& older : activeInsults) {
        older.MoveUp(bubble->Height());
        above += older.Height();
    }
    // Two older bubbles with heights of 30 and 40 give 70.
    bubble->SetRoomAbove(above);
    activeInsults.push_back(handle);
    if (delay) {
        bubble->ShowWithDelay(*delay);
    } else {
        bubble->Show();
    }
    return handle;
}

DialogueHandle Dialogue::Continue(Ref<IDialogueTarget> target, const std::string& message) {
    // The prompt goes on neither list, so ClearHints doesn't reach it.
    const Ref<ContinueHint> prompt = continuePool->Fetch();
    if (!prompt) return {};
    const DialogueHandle handle = prompt->Prepare({.target = target});
    prompt->SetStayOnScreen(true);
    prompt->SetMessage(message);
    prompt->Show();
    return handle;
}

HintHandle Dialogue::Hint(AbstractHint::Type layout, AbstractHint::TargetSpace space, Ref<Object> target, Vec3 offset,
                          const std::string& message, float autoHide) {
    return Show(layout, {message, target, offset, space, ReferenceCamera(), autoHide});
}

HintHandle Dialogue::Hint(AbstractHint::Type layout, Vec3 worldPosition, const std::string& message) {
    const Ref<Camera> camera = ReferenceCamera();
    if (!camera) return {};
    // The position is projected once, here; the offset doesn't change when the camera moves later.
    return Show(layout,
                {.message = message, .offset = camera->WorldToScreen(worldPosition), .autoHideTime = WorldHintTime});
}

void Dialogue::QueueHint(AbstractHint::Type layout, AbstractHint::TargetSpace space, Ref<Object> target, Vec3 offset,
                         const std::string& message, float autoHide) {
    queuedHints.push_back({layout, {message, target, offset, space, ReferenceCamera(), autoHide}});
}

void Dialogue::ShowQueuedHints() {
    for (QueuedHint& queued : std::exchange(queuedHints, {})) {
        // A hint whose target has gone while it waited is dropped.
        if (queued.request.target) Show(queued.layout, std::move(queued.request));
    }
}

void Dialogue::ClearHints() {
    // Each list is emptied before the loop over it, so entries added meanwhile can't upset the
    // loop.
    for (const HintHandle& hint : std::exchange(activeHints, {})) hint.Hide();
    for (const DialogueHandle& bubble : std::exchange(activeInsults, {})) bubble.ForceStop();
}

HintHandle Dialogue::Show(AbstractHint::Type layout, AbstractHint::Request request) {
    std::erase_if(activeHints, [](const HintHandle& hint) { return !hint.IsVisible(); });
    // A layout without a pool gives an empty handle. `find` keeps the lookup from adding a null
    // pool to the map, as `[]` would.
    const auto pool = hintPools.find(layout);
    const Ref<AbstractHint> hint = pool == hintPools.end() ? nullptr : pool->second->Fetch();
    if (!hint) return {};
    return activeHints.emplace_back(hint->Show(std::move(request)));
}

}  // namespace Brennik::Tolvik
