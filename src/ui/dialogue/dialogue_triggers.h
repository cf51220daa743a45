#pragma once

#include "ui/dialogue/dialogue_events.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

/// Answers one dialogue event at its own place, while it is enabled.
class AbstractHintTrigger : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    virtual void Show(const std::string& text) = 0;
    virtual void Hide() = 0;
    virtual void ForceStop() {}

    DialogueEvents::Key key = DialogueEvents::Key::TapToContiue;

    REFLECT(AbstractHintTrigger, Component, key)
};

/// Shows the event's text as a pulsing prompt.
class ContinueTrigger : public AbstractHintTrigger, public IDialogueTarget {
public:
    Ref<Object> GetTransform() const override { return Owner(); }
    Vec3 DialogueOffset() const override { return offset; }

private:
    void Show(const std::string& text) override;
    void Hide() override { std::exchange(dialogue, {}).Hide(); }
    void ForceStop() override { std::exchange(dialogue, {}).ForceStop(); }

    Vec3 offset{0.0f};  // screen pixels
    Align textAlignment = Align::Center;

    DialogueHandle dialogue;

    REFLECT(ContinueTrigger, AbstractHintTrigger, offset, textAlignment)
};

/// Shows the event's text in a hint that points at it.
class HintWithArrowTrigger : public AbstractHintTrigger {
private:
    void Show(const std::string& text) override;
    void Hide() override { hint.Hide(); }

    AbstractHint::Type type = AbstractHint::Type::DownOverLeft;
    AbstractHint::TargetSpace space = AbstractHint::TargetSpace::Canvas;

    HintHandle hint;

    REFLECT(HintWithArrowTrigger, AbstractHintTrigger, type, space)
};

/// Lets any object speak.
class DialogueTarget : public Component, public IDialogueTarget {
public:
    Ref<Object> GetTransform() const override { return Owner(); }
    Vec3 DialogueOffset() const override { return offset; }

private:
    Vec3 offset{0.0f};

    REFLECT(DialogueTarget, Component, offset)
};

}  // namespace Brennik::Tolvik
