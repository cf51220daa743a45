#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "framework/assets/custom_asset.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

ENUMERATION(ProgressState, Completed, Current, Upcoming)

/// One plate of the ladder: a round, by the number of players in it.
class UITournamentProgressItemWidget final : public AbstractUIWidget {
public:
    struct ColorCombination {
        Color plate{1, 1, 1, 0.1f};
        Color number = Color::White;

        REFLECT_RECORD(plate, number)
    };

    void SetState(ProgressState state);
    void SetColor(Color plate, Color number);
    void SetNumber(int number) { fieldNumber->SetText(std::to_string(number)); }

private:
    Ref<Image> imagePlate;
    Ref<Label> fieldNumber;
    Ref<CustomColorAsset> currentLevelColor;  // of a completed plate's number
    ColorCombination colorCompleted{Color::White, Color::White};
    ColorCombination colorCurrent;
    ColorCombination colorUpcoming;
    Ref<Object> completedMark;  // these two are optional
    Ref<Object> currentMark;

    REFLECT(UITournamentProgressItemWidget, AbstractUIWidget, imagePlate, fieldNumber, currentLevelColor,
            colorCompleted, colorCurrent, colorUpcoming, completedMark, currentMark)
};

/// The ladder of a tournament, from its first round to the final.
class UITournamentProgressWidget final : public AbstractUIWidget {
public:
    void SetRemaining(int roundsRemaining);

private:
    std::vector<Ref<UITournamentProgressItemWidget>> items;

    REFLECT(UITournamentProgressWidget, AbstractUIWidget, items)
};

}  // namespace Brennik::Tolvik
