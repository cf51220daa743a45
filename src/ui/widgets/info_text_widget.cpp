/*
 * Runs the information box: a static event carries the texts to the enabled box, which fades in,
 * shows its hint, waits for input and fades out.
 */
#include "ui/widgets/info_text_widget.h"

#include "framework/routines/yielders.h"
#include "platform/localization/script_localization.h"

namespace Brennik::Tolvik {

namespace {
constexpr float FadeDuration = 0.1f;
}

void UIInfoTextWidget::OnWidgetEnable() { OnShowEvent.Add(this, &UIInfoTextWidget::OnShow); }

void UIInfoTextWidget::OnWidgetDisable() {
    OnShowEvent.RemoveAll(this);
    // Stopped before the group is hidden, so that a fade under way can't raise the alpha again and
    // the next enable finds the box closed.
    sequence.Stop();
    visibilityGroup->SetVisibility(false);
}

void UIInfoTextWidget::OnShow(const std::string& headerText, const std::string& bodyText) {
    if (sequence.IsRunning()) return;
    SetHeader(headerText);
    SetBody(bodyText);
    sequence = Start(ShowSequence());
}

Routine UIInfoTextWidget::ShowSequence() {
    co_await visibilityGroup->AnimateIn(FadeDuration);
    hint->SetMessage(ScriptLocalization::Hint::Continue());
    hint->SetStayOnScreen(true);
    hint->Show();
    co_await Yielders::WaitForAnyInput();
    hint->Hide();
    co_await visibilityGroup->AnimateOut(FadeDuration);
}

REGISTER(UIInfoTextWidget)

}  // namespace Brennik::Tolvik
