#pragma once

#include "engine/canvas/box.h"

namespace Brennik::Tolvik {

namespace UIUtils {

/// An edge distance made for the reference screen, suited to this one: more on a squarer screen, less on a wider.
float CalculateSectionOffset(float referenceOffset);

}  // namespace UIUtils

/// Moves the upper edge of a box that stretches, as the screen's shape asks.
class UISectionAlignmentWidget final : public Component {
public:
    void OnValidate() override;
    void OnCreate() override;

private:
    void Align();

    Ref<Box> context;
    float referenceOffset = 270;
    bool isBottomSection = false;
    bool useRectTransformTopAsOffset = false;  // its own margins are the reference

    REFLECT(UISectionAlignmentWidget, Component, context, referenceOffset, isBottomSection, useRectTransformTopAsOffset)
};

}  // namespace Brennik::Tolvik
