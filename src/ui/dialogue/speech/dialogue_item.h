#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/dialogue_target.h"
#include "engine/canvas/anchor.h"
#include "engine/scene/component.h"
#include "framework/pools/component_pool.h"

namespace Brennik::Engine {
class Camera;
class Group;
class Label;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

class AbstractDialogueItem;

/// What to do once a speech bubble has gone, unless the receiver died first: `{this, [this] { ... }}`.
struct DialogueCallback {
    Ref<Tracked> receiver;
    std::function<void()> action;
};

/// One loan of a speech bubble or a prompt. Once that has ended the handle does nothing, just like an empty one.
class DialogueHandle {
public:
    DialogueHandle() = default;
    explicit DialogueHandle(Ref<AbstractDialogueItem> item) : item(item) {}

    bool IsVisible() const;
    bool IsRunning() const { return IsVisible(); }
    bool StayOnScreen() const;
    /// Still waiting to be shown.
    bool Delayed() const;

    /// Ends its stay; it then leaves in its own time.
    void Hide() const;
    /// Removes it at once, if it shows.
    void ForceStop() const;
    /// If it is still waiting, it never shows and never calls back.
    void CancelDelayed() const;
    /// Makes room below it for a newer one, so many screen pixels tall.
    void MoveUp(float pixels) const;
    /// In screen pixels; 0 once it has ended.
    float Height() const;
    void SetOffset(Vec3 offset) const;
    void SetTextAlignment(Align alignment) const;

private:
    Ref<AbstractDialogueItem> item;
};

/// A text that runs through a sequence of its own while it follows a target, inside the safe part of the screen.
/// Without a target it stays where it was placed.
class AbstractDialogueItem : public Component {
public:
    /// What an item follows.
    struct Placement {
        Ref<IDialogueTarget> target;
        Vec3 offset{0.0f};              // world units with a camera, or else screen pixels
        Ref<Camera> referenceCamera{};  // none for a target on a canvas
    };

    /// Begins a loan, which lasts until it has been shown and has gone.
    DialogueHandle Prepare(Placement where, DialogueCallback whenGone = {});
    void Show();
    /// After that much game time.
    void ShowWithDelay(float delay);
    void Hide() { stayOnScreen = false; }
    void ForceStop();
    void CancelDelayed();
    virtual void MoveUp(float /*pixels*/) {}
    /// The room that it takes above its position once it is all shown, in screen pixels.
    virtual float Height() const { return 0; }
    /// It stands below older items that reach so many screen pixels higher, and keeps them all on the screen.
    void SetRoomAbove(float pixels) { roomAbove = pixels; }

    bool IsVisible() const { return isVisible; }
    bool Delayed() const { return delayed; }
    bool StayOnScreen() const { return stayOnScreen; }
    void SetStayOnScreen(bool value) { stayOnScreen = value; }
    virtual void SetMessage(const std::string& message) = 0;
    void SetOffset(Vec3 offset) { placement.offset = offset; }
    void SetTextAlignment(Align alignment);
    void SetReturnToPool(std::function<void()> value) { returnToPool = std::move(value); }

    void OnCreate() override;
    void OnLateUpdate() override { UpdatePosition(); }

protected:
    virtual Routine Sequence() = 0;
    /// How far it reaches to the left and to the right of its position, in screen pixels.
    virtual Vec2 Reach() { return Vec2(0); }
    /// How far to the right the safe rectangle has moved it, in screen pixels.
    virtual void OnPushed(float /*distance*/) {}
    Ref<IDialogueTarget> Target() const { return placement.target; }

    Ref<Label> textField;
    Ref<Group> canvasGroup;
    Vec2 pixelOffset{0.0f};

private:
    Routine ShowSequence();
    Routine DelayedShow(float delay);
    bool HasLostTarget() const;
    void UpdatePosition();
    void End();

    Placement placement;
    DialogueCallback callback;
    std::function<void()> returnToPool;
    std::optional<Tracked> loan;  // the life that handles share
    bool follows = false;
    bool convert3Dto2D = false;
    bool isVisible = false;
    bool delayed = false;
    bool stayOnScreen = false;
    float roomAbove = 0;

    REFLECT(AbstractDialogueItem, Component, textField)
};

/// Lends out dialogue items, which come back by themselves.
template <class T>
class DialogueItemPool : public Pools::ComponentPool<T> {
private:
    void OnFetch(Ref<T> item) override {
        item->Owner()->SetActive(true);
        item->SetReturnToPool([this, item] { this->Return(item); });
    }
};

}  // namespace Brennik::Tolvik
