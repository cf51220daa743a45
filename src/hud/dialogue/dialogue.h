/*
 * Declares the component behind the dialogue service, through which game code puts bubbles, hints
 * and prompts on the screen. Callers get handles, while the objects themselves belong to the
 * pools. General requests and the ready-made hints for particular screens end in the same private
 * Show, so both kinds are tracked and cleared together. Queued hints are kept as plain requests
 * and take nothing from a pool until they are shown.
 */
#pragma once

#include <map>

#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

class ContinueHintPool;
class Insult;
class InsultPool;

/// The dialogue service: it lends out the bubbles, hints and prompts of its pools, and keeps track of them.
class Dialogue : public Component, public IDialogueService {
public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Null goes back to the main camera.
    void SetReferenceCamera(Ref<Camera> camera) override { referenceCamera = camera; }

    DialogueHandle Insult(Ref<IDialogueTarget> target, const std::string& message, Color color, bool stay,
                          DialogueCallback callback) override;
    DialogueHandle InsultWithDelay(Ref<IDialogueTarget> target, const std::string& message, Color color, float delay,
                                   bool stay, DialogueCallback callback) override;
    DialogueHandle Continue(Ref<IDialogueTarget> target, const std::string& message) override;

    HintHandle Hint(AbstractHint::Type layout, AbstractHint::TargetSpace space, Ref<Object> target, Vec3 offset,
                    const std::string& message, float autoHide) override;
    HintHandle Hint(AbstractHint::Type layout, Vec3 worldPosition, const std::string& message) override;
    void QueueHint(AbstractHint::Type layout, AbstractHint::TargetSpace space, Ref<Object> target, Vec3 offset,
                   const std::string& message, float autoHide) override;
    void ShowQueuedHints() override;
    void ClearHints() override;

    // The anchor for star n is `items[n - 1]`; a list too short for an unlockable that gets a hint
    // makes `at` throw.
    void StarBarHints(const std::vector<HintAnchor>& items, const SponklerLevelAsset& level, int starsCollected,
                      int64_t deadline, Ref<Object> nextLevel) override;
    void SponklerSelectionHints(const std::vector<SponklerHintAnchor>& items) override;
    HintHandle MedKitHint(const HintAnchor& widget) override;

private:
    // Holds the camera that was current when the hint was queued, not the one at the time of
    // showing.
    struct QueuedHint {
        AbstractHint::Type layout;
        AbstractHint::Request request;
    };

    Ref<Camera> ReferenceCamera() const;
    /// Without a delay it shows at once.
    DialogueHandle Speak(Ref<IDialogueTarget> target, const std::string& message, Color color, bool stay,
                         DialogueCallback callback, std::optional<float> delay);
    HintHandle Show(AbstractHint::Type layout, AbstractHint::Request request);
    // Leaves the target space, the camera and the hide time at the request's defaults.
    HintHandle CanvasHint(AbstractHint::Type layout, Ref<Object> target, Vec2 offset, std::string message);
    // Takes the title by value, since the routine outlives the call that starts it.
    Routine TimerHint(Ref<Object> target, Vec2 offset, int64_t deadline, std::string title);

    Ref<InsultPool> insultPool;
    Ref<ContinueHintPool> continuePool;
    // A layout that isn't listed here shows nothing.
    std::map<AbstractHint::Type, Ref<HintPool>> hintPools;
    bool isStandIn = false;  // for a scene that is started alone; it gives way to any other

    Ref<Camera> referenceCamera;
    // Oldest first. It holds delayed bubbles as well as visible ones.
    std::vector<DialogueHandle> activeInsults;
    std::vector<HintHandle> activeHints;
    std::vector<QueuedHint> queuedHints;

    // The camera and the three lists are run-time state and stay out.
    REFLECT(Dialogue, Component, insultPool, continuePool, hintPools, isStandIn)
};

}  // namespace Brennik::Tolvik
