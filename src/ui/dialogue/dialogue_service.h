#pragma once

#include <string>
#include <vector>

#include "common/dialogue_target.h"
#include "common/sponkler.h"
#include "framework/services/locator.h"
#include "ui/dialogue/hints/hint.h"
#include "ui/dialogue/speech/dialogue_item.h"

namespace Brennik::Tolvik {

class SponklerLevelAsset;

/// A widget that a scripted hint points at, with its size in canvas units.
struct HintAnchor {
    Ref<Object> transform;
    Vec2 size{0.0f};
};

/// A tile of the character grid.
struct SponklerHintAnchor {
    HintAnchor widget;
    Sponkler sponkler{};
    bool canBeChosen = false;  // unlocked, and not the chosen one
};

/// The one place that puts talking and pointing text on the screen.
class IDialogueService {
public:
    virtual ~IDialogueService() = default;

    /// What projects the scene's points; without one, the main camera does.
    virtual void SetReferenceCamera(Ref<Camera> camera) = 0;

    /// A speech bubble. With `stay` it floats until it is told to hide.
    virtual DialogueHandle Insult(Ref<IDialogueTarget> target, const std::string& message, Color color, bool stay,
                                  DialogueCallback callback = {}) = 0;
    /// `delay` is game time.
    virtual DialogueHandle InsultWithDelay(Ref<IDialogueTarget> target, const std::string& message, Color color,
                                           float delay, bool stay, DialogueCallback callback = {}) = 0;
    void InsultAndForget(Ref<IDialogueTarget> target, const std::string& message, Color color);
    /// Speaks, and ends when the bubble has gone.
    Routine InsultSequence(Ref<IDialogueTarget> target, std::string message, Color color);

    /// A pulsing prompt at an element of a canvas. `ClearHints` leaves it alone.
    virtual DialogueHandle Continue(Ref<IDialogueTarget> target, const std::string& message) = 0;

    /// A bubble that follows its target. `autoHide` is game time, and 0 is never.
    virtual HintHandle Hint(AbstractHint::Type layout, AbstractHint::TargetSpace space, Ref<Object> target, Vec3 offset,
                            const std::string& message, float autoHide = 0) = 0;
    /// A hint that stands for a second where a point of the scene is now.
    virtual HintHandle Hint(AbstractHint::Type layout, Vec3 worldPosition, const std::string& message) = 0;
    /// Keeps a hint, also through `ClearHints`, until `ShowQueuedHints`.
    virtual void QueueHint(AbstractHint::Type layout, AbstractHint::TargetSpace space, Ref<Object> target, Vec3 offset,
                           const std::string& message, float autoHide = 0) = 0;
    virtual void ShowQueuedHints() = 0;
    /// Removes all hints and speech bubbles that show.
    virtual void ClearHints() = 0;

    /// The countdowns and the next reward. There is one item for each star of the level; `deadline` is in ticks.
    virtual void StarBarHints(const std::vector<HintAnchor>& items, const SponklerLevelAsset& level, int starsCollected,
                              int64_t deadline, Ref<Object> nextLevel) = 0;
    virtual void SponklerSelectionHints(const std::vector<SponklerHintAnchor>& items) = 0;
    /// The size is that of the medkit's picture.
    virtual HintHandle MedKitHint(const HintAnchor& widget) = 0;
};

/// Says nothing, and never calls back.
class DialogueStub final : public IDialogueService {
public:
    void SetReferenceCamera(Ref<Camera>) override {}
    DialogueHandle Insult(Ref<IDialogueTarget>, const std::string&, Color, bool, DialogueCallback) override {
        return {};
    }
    DialogueHandle InsultWithDelay(Ref<IDialogueTarget>, const std::string&, Color, float, bool,
                                   DialogueCallback) override {
        return {};
    }
    DialogueHandle Continue(Ref<IDialogueTarget>, const std::string&) override { return {}; }
    HintHandle Hint(AbstractHint::Type, AbstractHint::TargetSpace, Ref<Object>, Vec3, const std::string&,
                    float) override {
        return {};
    }
    HintHandle Hint(AbstractHint::Type, Vec3, const std::string&) override { return {}; }
    void QueueHint(AbstractHint::Type, AbstractHint::TargetSpace, Ref<Object>, Vec3, const std::string&,
                   float) override {}
    void ShowQueuedHints() override {}
    void ClearHints() override {}
    void StarBarHints(const std::vector<HintAnchor>&, const SponklerLevelAsset&, int, int64_t, Ref<Object>) override {}
    void SponklerSelectionHints(const std::vector<SponklerHintAnchor>&) override {}
    HintHandle MedKitHint(const HintAnchor&) override { return {}; }
};

using DialogueLocator = Locator<IDialogueService, DialogueStub>;

}  // namespace Brennik::Tolvik
