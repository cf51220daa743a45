#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"

namespace Brennik::Tolvik {

/// Cycles an element through several sources: it fades out, is swapped unseen and fades in again.
class AbstractSwappable : public Component {
public:
    enum class State { Show, Showing, Hide, Hiding };

    void OnUpdate() override;

    bool IsSwappable() const { return SourceCount() > 1; }
    /// Starts or holds the cycle, with the element in full view.
    void SetCycling(bool value);

protected:
    /// Shows the first source, if there is one.
    void Rewind();

private:
    virtual int SourceCount() const = 0;
    virtual void Swap(int index) = 0;
    virtual Graphic& Context() const = 0;

    void Enter(State next);

    float durationShow = 0.2f;
    float durationShowing = 2.5f;
    float durationHide = 0.1f;
    float durationHiding = 0.2f;
    Color colorVisible = Color::White;
    Color colorHidden = Color::White.WithAlpha(0);
    bool isCycling = false;
    State state = State::Show;
    float time = 0;
    int sourceIndex = 0;

    REFLECT(AbstractSwappable, Component, durationShow, durationShowing, durationHide, durationHiding, colorVisible,
            colorHidden, isCycling)
};

/// Shows several sprites in turn, each at its native size.
class SwappableImage final : public AbstractSwappable {
public:
    /// Leaves out those that are missing.
    void SetSources(std::vector<Ref<Sprite>> sprites);

private:
    int SourceCount() const override { return int(sources.size()); }
    void Swap(int index) override;
    Graphic& Context() const override { return *context; }

    Ref<Image> context;
    std::vector<Ref<Sprite>> sources;

    REFLECT(SwappableImage, AbstractSwappable, context)
};

/// Shows several texts in turn.
class SwappableText final : public AbstractSwappable {
public:
    /// Leaves out those that are empty.
    void SetSources(std::vector<std::string> texts);

private:
    int SourceCount() const override { return int(sources.size()); }
    void Swap(int index) override { context->SetText(sources[index]); }
    Graphic& Context() const override { return *context; }

    Ref<Label> context;
    std::vector<std::string> sources;

    REFLECT(SwappableText, AbstractSwappable, context)
};

}  // namespace Brennik::Tolvik
