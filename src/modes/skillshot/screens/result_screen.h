#pragma once

#include "framework/presentation/presenter.h"
#include "hud/star_result_view.h"
#include "menus/rewards/reward_widgets.h"
#include "ui/buttons/action_keys.h"

namespace Brennik::Tolvik {

/// A further line of text that fades in.
class UISubtitleRewardWidget final : public AbstractUIWidget {
public:
    void SetText(const std::string& text);
    Routine ShowSequence() { return visibilityGroup->AnimateIn(0.1f); }
    Routine HideSequence() { return visibilityGroup->AnimateOut(0.1f); }

private:
    void OnWidgetCreated() override { visibilityGroup.emplace(content); }

    Ref<Label> textField;
    Ref<Object> content;
    std::optional<VisibilityGroup> visibilityGroup;

    REFLECT(UISubtitleRewardWidget, AbstractUIWidget, textField, content)
};

/// The end of a run: its stars, or the verdict on a super shot.
class SkeetResultPresenterView final : public AbstractStarResultPresenterView {
public:
    Ref<TextRewardWidget> textRewardWidget;
    Ref<UISubtitleRewardWidget> subtitleRewardWidget;
    Ref<Object> heading;  // above the stars

    REFLECT(SkeetResultPresenterView, AbstractStarResultPresenterView, textRewardWidget, subtitleRewardWidget, heading)
};

/// Drives the result screen. Without a view it does nothing, and waits for nothing.
class SkeetResultPresenter final : public AbstractPresenter<SkeetResultPresenterView, GameplayActions> {
public:
    SkeetResultPresenter() { QuickAttachView(); }

    void SetStars(int current, int total);
    /// The words that go with the stars.
    void SetStarsCollectedVisibility(bool value);
    Routine RevealStarsSequence(int starsCollectedPreviously, int collectedStars);

    Routine ShowText(std::string title, std::string subtitle);
    Routine HideText();
    void SetSubtitleRewardText(const std::string& text);
    Routine ShowSubtitleRewardSequence();
    Routine HideSubtitleRewardSequence();

    void UpdateButtons(bool retryVisibility, bool closeVisibility, bool starbarVisibility);
    /// Until `Quit` or `Retry`.
    Routine WaitForInput();
    Routine HideResultSequence();

private:
    int starsTotal = 0;
};

}  // namespace Brennik::Tolvik
