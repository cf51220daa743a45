/*
 * Fits a section's top margin to the screen's aspect, on creation and after each resize.
 */
#include "ui/widgets/section_alignment.h"

#include "engine/canvas/canvas.h"
#include "engine/device/window.h"

namespace Brennik::Tolvik {

float UIUtils::CalculateSectionOffset(float referenceOffset) {
    const float referenceAspect = Canvas::ReferenceSize.x / Canvas::ReferenceSize.y;
    // At the reference aspect the factor is 2 - 1 = 1, so the offset is unchanged; on a screen 1.2
    // times as wide in proportion it is 0.8.
    return referenceOffset * (2 - Screen::Size().x / Screen::Size().y / referenceAspect);
}

void UISectionAlignmentWidget::OnValidate() {
    if (!context) context = GetComponent<Box>();
    if (!context) throw ContentError("UISectionAlignmentWidget needs a Box");
    if (useRectTransformTopAsOffset) referenceOffset = context->Margin().top + context->Margin().bottom;
}

void UISectionAlignmentWidget::OnCreate() {
    Align();
    Screen::Resized().Add(this, &UISectionAlignmentWidget::Align);
}

// Computes from `referenceOffset`, not from the margin it wrote last, so repeated resizes don't
// add up.
void UISectionAlignmentWidget::Align() {
    Margins margin = context->Margin();
    margin.top = UIUtils::CalculateSectionOffset(referenceOffset) * (isBottomSection ? -1.0f : 1.0f);
    context->SetMargin(margin);
}

REGISTER(UISectionAlignmentWidget)

}  // namespace Brennik::Tolvik
