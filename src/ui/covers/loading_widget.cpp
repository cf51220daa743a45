/*
 * Decides from successive progress values when a load has lasted long enough for the logo, and
 * later for the percentage. Both delays run on one timer, which restarts when progress falls or
 * first leaves zero.
 */
#include "ui/covers/loading_widget.h"

#include "engine/core/time.h"
#include "ui/motion/tweens.h"

namespace Brennik::Tolvik {

namespace {
constexpr float PopDuration = 0.12f;
}

void UILoadingWidget::OnWidgetDisable() { progressText->SetText("0%"); }

void UILoadingWidget::SetVisibility(bool value) {
    contentGroup->SetVisibility(value);
    progressText->SetText("0%");
}

void UILoadingWidget::SetProgress(float progress) {
    if (cachedProgress == 0 && progress > 0) timer = 0;

    // The cached value starts at the largest float, so the first call lands here too and leaves
    // the group hidden and shrunk, ready to pop in.
    if (progress < cachedProgress) {
        timer = 0;
        SetVisibility(false);
        KillTweens(group);
        group->SetLocalScale(scaleOut);
    } else if (timer > delayUntilLogo && !Visibility() && progress < progressThreshold) {
        SetVisibility(true);
        Tweens::Scale(group, Vec3(1), PopDuration, Ease::OutBack);
    } else if (progress >= 1 && progress > cachedProgress) {
        Tweens::Scale(group, scaleOut, PopDuration, Ease::OutSine).OnComplete(this, [this] { SetVisibility(false); });
        progress = 1;
    }

    progressText->SetText(timer > delayUntilProgressbar ? fmt::format("{}%", std::ceil(progress * 100)) : "");
    cachedProgress = progress;
    timer += Time::RealDelta();
}

REGISTER(UILoadingWidget)

}  // namespace Brennik::Tolvik
