/*
 * Fades an element out, changes its content while it is hidden and fades it back in, driven by a
 * four-state timer in the frame update. The timer moves only while cycling is on and there are at
 * least two sources. Setting the sources rewinds to the first one, and the subclasses supply the
 * count, the swap and the graphic.
 */
#include "ui/widgets/swappable.h"

#include "engine/core/time.h"

namespace Brennik::Tolvik {

void AbstractSwappable::OnUpdate() {
    if (!isCycling || !IsSwappable()) return;
    time += Time::Delta();
    switch (state) {
        case State::Show:
            Context().SetColor(Lerp(colorHidden, colorVisible, InverseLerp(0, durationShow, time)));
            if (time >= durationShow) Enter(State::Showing);
            break;
        case State::Showing:
            if (time >= durationShowing) Enter(State::Hide);
            break;
        case State::Hide:
            Context().SetColor(Lerp(colorVisible, colorHidden, InverseLerp(0, durationHide, time)));
            if (time >= durationHide) Enter(State::Hiding);
            break;
        case State::Hiding:
            if (time < durationHiding) break;
            // With three sources the index runs 0, 1, 2, 0.
            sourceIndex = (sourceIndex + 1) % SourceCount();
            Swap(sourceIndex);
            Enter(State::Show);
            break;
    }
}

void AbstractSwappable::SetCycling(bool value) {
    isCycling = value;
    // Also entered when the cycle is switched off, so an element caught in mid-fade returns to
    // full colour.
    Enter(State::Showing);
}

void AbstractSwappable::Rewind() {
    sourceIndex = 0;
    if (SourceCount() > 0) Swap(0);
}

void AbstractSwappable::Enter(State next) {
    state = next;
    // Each state counts from zero, so a frame's overshoot isn't carried into the next.
    time = 0;
    if (next == State::Showing) Context().SetColor(colorVisible);
}

void SwappableImage::SetSources(std::vector<Ref<Sprite>> sprites) {
    sources = std::move(sprites);
    std::erase_if(sources, [](const Ref<Sprite>& sprite) { return !sprite; });
    Rewind();
}

void SwappableImage::Swap(int index) {
    context->SetSprite(sources[index]);
    context->SetNativeSize();
}

void SwappableText::SetSources(std::vector<std::string> texts) {
    sources = std::move(texts);
    std::erase(sources, "");
    Rewind();
}

REGISTER(SwappableImage)
REGISTER(SwappableText)

}  // namespace Brennik::Tolvik
