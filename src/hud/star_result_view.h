#pragma once

#include <optional>
#include <string>

#include "engine/canvas/label.h"
#include "ui/views/presenter_view.h"
#include "ui/widgets/image_pool.h"

namespace Brennik::Tolvik {

/// What all result screens share: stars that light up one by one, their count, and the buttons that lead on.
class AbstractStarResultPresenterView : public AbstractPresenterView {
public:
    /// Lays out that many stars, as large as their area allows.
    void Rebuild(int total);
    void SetStarsVisibility(bool value) { starsVisibilityContainer->SetVisibility(value); }
    void SetCollectedStars(int stars);
    /// The two texts.
    void SetStarsCollectedVisibility(bool value);
    void UpdateCollectedStarsText(int newStars, int collectedStars, int totalStars);
    /// Lights the stars after `countFrom` up to `countTo`. Those beyond `starsCollectedPreviously` count as new.
    Routine UnlockStarsSequence(int starsCollectedPreviously, int countFrom, int countTo);
    /// One star, counted from 1: it lights up with a hop, or only twitches if it was missed.
    Routine CollectStar(int star, bool success, bool lastStar, int starsCollected);

    void SetButtonStates(bool retryVisibility, bool closeVisibility, bool starbarVisibility);
    Routine ShowButtonsSequence();
    Routine HideButtonsSequence();
    void TriggerStarbarHint();
    void TriggerRetryHint();

    Routine ShowImageRewardSequence(Ref<Sprite> sprite);
    Routine ShowTextRewardSequence(std::string title, std::string subtitle);

protected:
    void OnViewCreated() override;
    void OnVisibilityChanged(bool isVisible) override;

private:
    void LightStar(Ref<Image> star, bool lastStar, int starsCollected);
    void FitStars();
    void ScaleButtons(float scale);

    Ref<Object> starGroup;  // a grid; its parent is the area that the stars may take
    Ref<Object> buttonQuit;
    Ref<Object> buttonRetry;
    Ref<Object> buttonStarbar;
    Ref<Label> fieldStarsSession;
    Ref<Label> fieldStarsNumberSession;
    Ref<ImagePool> pool;
    Color colorActive = Color::White;
    Color colorInactive = Color::White.WithAlpha(0.2f);

    std::vector<Ref<Image>> starImages;
    std::optional<VisibilityGroup> starsVisibilityContainer;

    REFLECT(AbstractStarResultPresenterView, AbstractPresenterView, starGroup, buttonQuit, buttonRetry, buttonStarbar,
            fieldStarsSession, fieldStarsNumberSession, pool, colorActive, colorInactive)
};

}  // namespace Brennik::Tolvik
