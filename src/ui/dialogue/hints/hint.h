#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "framework/pools/component_pool.h"

namespace Brennik::Engine {
class Box;
class Camera;
class Group;
class Label;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

class AbstractHint;
class HintPool;

/// One showing of a hint. Once that has ended, in whatever way, the handle does nothing, just like an empty one.
class HintHandle {
public:
    HintHandle() = default;
    explicit HintHandle(Ref<AbstractHint> hint) : hint(hint) {}

    bool IsVisible() const { return bool(hint); }
    void SetMessage(const std::string& message) const;
    void Hide() const;

private:
    Ref<AbstractHint> hint;
};

/// A pooled text that points at something and follows it. It is visible exactly while its object is active; while what
/// it points at is masked off or beyond the safe area, or it finds no room there, it is only kept out of sight.
class AbstractHint : public Component {
public:
    /// Where its arrow points, and then which way the bubble extends.
    NESTED_ENUMERATION(Type, DownOverRight, LeftOver, RightOver, DownOverLeft = 4, LeftUnder, Popup,
                       DownOverRightNoWrapping)
    NESTED_ENUMERATION(TargetSpace, Canvas, World)

    /// What a hint says, and where.
    struct Request {
        std::string message;
        Ref<Object> target{};  // without one, `offset` is a point of the screen
        Vec3 offset{0.0f};
        TargetSpace space = TargetSpace::Canvas;
        Ref<Camera> referenceCamera{};
        float autoHideTime = 0;  // game time; 0 is never
    };

    HintHandle Show(Request request);
    /// At once, and back to its pool.
    void Hide();
    bool IsVisible() const { return showing.has_value(); }
    void SetMessage(const std::string& message);
    void SetPool(Ref<HintPool> value);

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override { showing.reset(); }

protected:
    virtual void OnShow() = 0;
    /// Lays the bubble out around the point that it has followed; false when it can't keep to the safe area there.
    virtual bool Fit() { return true; }
    /// Waits in game time, and then fades in real time.
    Routine Fade(float from, float to, float duration, float delay = 0);

    Ref<Object> container;

private:
    Routine Follow(Request request);
    Routine AutoHide(float seconds);
    void SetOpacity(float value);

    Ref<Label> textField;

    Ref<Group> canvasGroup;
    Ref<HintPool> pool;
    Vec3 containerOriginPosition{0.0f};
    std::optional<Tracked> showing;  // the life that handles share
    float opacity = 0;               // as its fades leave it
    bool pointInSight = true;
    bool inSight = true;

    REFLECT(AbstractHint, Component, container, textField)
};

/// A score that jumps out, rises and fades.
class HintPopup : public AbstractHint {
private:
    void OnShow() override;
};

/// A bubble that bobs over its arrow.
class HintWithArrow : public AbstractHint {
private:
    void OnCreate() override;
    void OnShow() override { Start(Bob()); }
    bool Fit() override;
    bool Slide();
    bool Narrow();
    Routine Bob();

    Ref<Box> slidingBubble;    // if given, it slides along its arrow to stay in the safe area
    Ref<Box> narrowingBubble;  // if given, one beside its arrow, its words wrap narrower to stay in the safe area
    float screenMargin = 24;
    float narrowestBubble = 320;  // any narrower, and it rather stays out of sight

    float designedWidth = 0;  // the narrowing bubble's widest

    REFLECT(HintWithArrow, AbstractHint, slidingBubble, narrowingBubble, screenMargin, narrowestBubble)
};

/// The hints of one layout.
class HintPool : public Pools::ComponentPool<AbstractHint> {
private:
    void OnFetch(Ref<AbstractHint> hint) override { hint->SetPool(this); }
};

}  // namespace Brennik::Tolvik
