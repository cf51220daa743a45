#pragma once

#include "ui/dialogue/speech/dialogue_item.h"

namespace Brennik::Engine {
class Box;
class Image;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

/// A speech bubble: it types itself out, holds for as long as it takes to read, and drifts away.
class Insult : public AbstractDialogueItem {
public:
    /// The side of the speaker on which it stands, and towards which it grows.
    enum class Side { Left = -1, Right = 1 };

    void SetMessage(const std::string& message) override;
    void SetColor(Color color);
    void SetSide(Side value);
    void MoveUp(float pixels) override;
    float Height() const override;

    /// In seconds, from the first letter on.
    static float CalculateSubtitleDuration(int characters, int words);

private:
    Routine Sequence() override;
    Vec2 Reach() override;
    void OnPushed(float distance) override;
    Routine Print();
    Routine DriftAway();

    Ref<Box> background;
    Ref<Image> tint;               // takes the speaker's colour
    Ref<Box> tail;                 // drawn for a speaker on its left
    Vec2 backgroundOffset{15, 6};  // the room around the words
    float maxTextWidth = 1200;

    Side side = Side::Right;
    Vec2 backgroundSize{0.0f};  // when all is typed

    REFLECT(Insult, AbstractDialogueItem, background, tint, tail, backgroundOffset, maxTextWidth)
};

/// The speech bubbles that the dialogue service lends out.
class InsultPool : public DialogueItemPool<Insult> {};

}  // namespace Brennik::Tolvik
