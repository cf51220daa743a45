#pragma once

#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "ui/motion/widget_animation.h"
#include "ui/views/fading_widget.h"
#include "ui/widgets/highlight_widget.h"

namespace Brennik::Tolvik {

class SponklerUnlockAsset;

/// Where the pictures of coins and trophies stand, and the middle of the screen, in pixels.
Vec3 RewardLeftPoint();
Vec3 RewardCenterPoint();

/// One kind of reward popup: hidden but between its show and hide sequences.
class AbstractRewardWidget : public FadingWidget {
public:
    virtual Routine HideSequence();
};

/// A title and a subtitle that fly in, under an ornament or a badge.
class TextRewardWidget final : public AbstractRewardWidget {
public:
    Routine ShowSequence(std::string title, std::string subtitle, Ref<Sprite> badge = nullptr);
    Routine HideSequence() override;

private:
    void OnWidgetCreated() override;

    WidgetAnimationGroup animationGroup;
    Ref<Label> fieldTitle;
    Ref<Label> fieldSubtitle;
    Ref<Object> ornament;
    Ref<Image> badgeImage;
    float animationInDuration = 0.12f;
    float animationOutDuration = 0.08f;
    float animationDelayModifier = 0.8f;

    REFLECT(TextRewardWidget, AbstractRewardWidget, fieldTitle, fieldSubtitle, ornament, badgeImage,
            animationInDuration, animationOutDuration, animationDelayModifier)
};

/// A picture that pops up and shudders.
class ImageRewardWidget final : public AbstractRewardWidget {
public:
    Routine ShowSequence(Ref<Sprite> sprite);

private:
    Ref<Image> rewardImage;

    REFLECT(ImageRewardWidget, AbstractRewardWidget, rewardImage)
};

/// A heap of coins, with what it is worth and what it is for.
class BonusRewardWidget final : public AbstractRewardWidget {
public:
    /// Without a sprite it shows the one that it was made with.
    Routine ShowSequence(std::string title, std::string body, Ref<Sprite> sprite);

private:
    void OnWidgetCreated() override;

    Ref<Label> fieldTitle;
    Ref<Label> fieldSubtitle;
    Ref<Image> rewardImage;
    Ref<Sprite> defaultSprite;

    REFLECT(BonusRewardWidget, AbstractRewardWidget, fieldTitle, fieldSubtitle, rewardImage)
};

/// The trophy for all the stars of a level.
class TrophyRewardWidget final : public AbstractRewardWidget {
public:
    Routine ShowSequence(Ref<Sprite> trophy);
    Routine HideSequence() override;

private:
    Ref<Image> rewardImage;

    REFLECT(TrophyRewardWidget, AbstractRewardWidget, rewardImage)
};

/// Something from the star bar: its picture pops up, then its name slides in from below.
class UnlockableRewardWidget final : public AbstractRewardWidget {
public:
    Routine ShowSequence(Ref<SponklerUnlockAsset> unlockable);
    Routine HideSequence() override;

private:
    void SetRewardSprite(Ref<Sprite> sprite);
    Routine UnlockFreeItem();
    void AnimateRewardInfo();

    float imageMaxSize = 600;  // of its height
    Ref<Image> rewardDefaultImage;
    Ref<Label> rewardDefaultText;
    /// Optional: what sort of thing it is, such as a new arena. It moves in with the name.
    Ref<Label> rewardKindText;
    Ref<HighlightWidget> highlightWidet;

    REFLECT(UnlockableRewardWidget, AbstractRewardWidget, imageMaxSize, rewardDefaultImage, rewardDefaultText,
            rewardKindText, highlightWidet)
};

}  // namespace Brennik::Tolvik
