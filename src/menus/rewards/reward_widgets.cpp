/*
 * Animates the reward popups. A show sequence fills in the content, fades the group in, plays the
 * entrance and waits long enough for it to be seen; the matching hide sequence fades the group
 * out. Pictures are shrunk before the fade and popped after it, with the pop running beside the
 * wait rather than being awaited. The widgets can be shown again and again, so each show sets its
 * content anew or falls back on a picture the widget holds.
 */
#include "menus/rewards/reward_widgets.h"

#include "engine/core/unicode.h"
#include "engine/device/window.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/game_localization.h"
#include "progression/campaign/unlock_assets.h"
#include "ui/motion/tweens.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

namespace {

constexpr float FadeDuration = 0.1f;
constexpr float TextFadeDuration = 0.01f;
constexpr float PopDuration = 0.24f;
// Twice `PopDuration`, so the 0.24 s pop is over when the wait ends.
constexpr float HoldDuration = 0.48f;  // before a tap can dismiss it

void Shrink(const Image& image, float scale) {
    // A pop still running from the last show would go on scaling the picture after the reset.
    KillTweens(image.Owner());
    image.Owner()->SetLocalScale(Vec3(scale));
}

// `OutBack` overshoots full size before settling on it.
Tween Pop(const Image& image) { return Tweens::Scale(image.Owner(), Vec3(1), PopDuration, Ease::OutBack); }

/// The term that says what sort of thing a reward is, where its name alone may not: "Birthday Cake" is an arena.
std::string KindTerm(SponklerUnlockAsset& unlockable) {
    const UnlockableType type = unlockable.GetUnlockableType();
    if (type == UnlockableType::Arena || type == UnlockableType::Weapon || type == UnlockableType::Sponkler) {
        return fmt::format("Menu/Reward/Unlock/{}", type);
    }
    if (IsGameModeUnlock(type)) return "Menu/Reward/Unlock/GameMode";
    if (type != UnlockableType::Bundle) return {};
    // A bundle takes the kind of its first part that has one. A part that is the bundle itself is
    // skipped, as it would recurse without end.
    for (const Ref<SponklerUnlockAsset>& part : unlockable.Parts()) {
        if (std::string term = part.Get() == &unlockable ? "" : KindTerm(*part); !term.empty()) return term;
    }
    return {};
}

}  // namespace

Vec3 RewardLeftPoint() { return {Screen::Width() / 4, Screen::Height() / 2, 0}; }
Vec3 RewardCenterPoint() { return {Screen::Width() / 2, Screen::Height() / 2, 0}; }

Routine AbstractRewardWidget::HideSequence() { return visibilityGroup->AnimateOut(FadeDuration); }

void TextRewardWidget::OnWidgetCreated() {
    AbstractRewardWidget::OnWidgetCreated();
    animationGroup = WidgetAnimationGroup(Owner());
}

Routine TextRewardWidget::ShowSequence(std::string title, std::string subtitle, Ref<Sprite> badge) {
    // Ornament and badge take turns, with one of them active. Without a badge image the badge is
    // ignored and the ornament left alone.
    if (badgeImage) {
        ornament->SetActive(!badge);
        badgeImage->Owner()->SetActive(bool(badge));
        badgeImage->SetSprite(badge);
    }
    fieldTitle->SetText(title);
    fieldSubtitle->SetText(subtitle);
    // Prepared before the fade, since the texts can be seen from then on.
    animationGroup.Prepare(WidgetAnimationTransition::In);
    co_await visibilityGroup->AnimateIn(TextFadeDuration);
    co_await animationGroup.Transition(WidgetAnimationTransition::In, animationInDuration, animationDelayModifier);
    co_await Seconds(HoldDuration);
}

Routine TextRewardWidget::HideSequence() {
    constexpr float DelayModifier = 0.8f;
    co_await animationGroup.Transition(WidgetAnimationTransition::Out, animationOutDuration, DelayModifier);
    co_await visibilityGroup->AnimateOut(TextFadeDuration);
}

Routine ImageRewardWidget::ShowSequence(Ref<Sprite> sprite) {
    rewardImage->SetSprite(sprite);
    rewardImage->SetNativeSize();
    Shrink(*rewardImage, 0.16f);
    co_await visibilityGroup->AnimateIn(FadeDuration);
    // The shake waits for the pop to end.
    Pop(*rewardImage).OnComplete([image = rewardImage->Owner()] { Tweens::Shake(image, 30, 0.5f, 50, 0); });
    co_await Seconds(HoldDuration);
}

void BonusRewardWidget::OnWidgetCreated() {
    AbstractRewardWidget::OnWidgetCreated();
    // Saved before the first reward can replace it; otherwise a reward without a sprite would show
    // the last one's.
    defaultSprite = rewardImage->GetSprite();
}

Routine BonusRewardWidget::ShowSequence(std::string title, std::string body, Ref<Sprite> sprite) {
    rewardImage->SetSprite(sprite ? sprite : defaultSprite);
    fieldTitle->SetText(title);
    fieldSubtitle->SetText(body);
    Shrink(*rewardImage, 0);
    co_await visibilityGroup->AnimateIn(FadeDuration);
    Pop(*rewardImage);
    co_await Seconds(HoldDuration);
}

Routine TrophyRewardWidget::ShowSequence(Ref<Sprite> trophy) {
    if (trophy) rewardImage->SetSprite(trophy);
    Shrink(*rewardImage, 0);
    co_await visibilityGroup->AnimateIn(FadeDuration);
    Pop(*rewardImage);
    GameAudio::ScreenUnlockTrophy();
    // Loops until `HideSequence` clears it.
    UIParticleEvents::TriggerLoopingEffectAtPosition(UIParticleEffect::StarbarTrophyUnlock, RewardLeftPoint());
    co_await Seconds(HoldDuration);
}

Routine TrophyRewardWidget::HideSequence() {
    UIParticleEvents::ClearAllEffects();
    co_await AbstractRewardWidget::HideSequence();
}

Routine UnlockableRewardWidget::ShowSequence(Ref<SponklerUnlockAsset> unlockable) {
    SetRewardSprite(unlockable->RewardThumbnail());
    rewardDefaultText->SetText(Unicode::ToUpper(unlockable->RewardText()));
    if (rewardKindText) {
        const std::string term = KindTerm(*unlockable);
        // An empty term clears the label, so the last reward's kind doesn't linger.
        rewardKindText->SetText(term.empty() ? "" : Unicode::ToUpper(GameLocalization::GetTranslation(term)));
    }
    rewardDefaultText->Owner()->SetActive(false);
    co_await visibilityGroup->AnimateIn(FadeDuration);
    co_await UnlockFreeItem();
}

Routine UnlockableRewardWidget::HideSequence() {
    co_await AbstractRewardWidget::HideSequence();
    highlightWidet->SetState(HighlightState::Inactive);
}

void UnlockableRewardWidget::SetRewardSprite(Ref<Sprite> sprite) {
    rewardDefaultImage->SetEnabled(bool(sprite));
    Shrink(*rewardDefaultImage, 0);
    if (!sprite) return;
    rewardDefaultImage->SetSprite(sprite);
    // Scales by height and never enlarges: with a limit of 600, a sprite of 800 by 1200 becomes
    // 400 by 600, while one of 300 by 400 keeps its size.
    rewardDefaultImage->GetBox().SetSize(sprite->Size() * std::min(1.0f, imageMaxSize / sprite->Size().y));
}

Routine UnlockableRewardWidget::UnlockFreeItem() {
    co_await Seconds(0.1f);
    GameAudio::StarbarReward();
    UIParticleEvents::TriggerEffectAtPosition(UIParticleEffect::StarbarItemUnlock,
                                              rewardDefaultImage->Owner()->Position());
    // The name starts moving when the pop ends, 0.24 s in, and takes 0.24 s itself. Both fit in
    // the 0.5 s wait below, so the name is at rest before a tap counts.
    Pop(*rewardDefaultImage).OnComplete(this, [this] { AnimateRewardInfo(); });
    co_await Seconds(0.5f);
    highlightWidet->SetState(HighlightState::LowGlow);
}

void UnlockableRewardWidget::AnimateRewardInfo() {
    const Ref<Object> text = rewardDefaultText->Owner();
    text->SetActive(true);
    // The layout is settled first, as the resting position read next is where the slide must end.
    // On a screen 1080 high the name starts 540 below it.
    rewardDefaultText->GetBox().Settle();
    const Vec3 rest = text->LocalPosition();
    text->SetLocalPosition(rest - Axis::Up * (Screen::Size().y / 2));
    Tweens::MoveVertical(text, rest.y, PopDuration, Ease::InOutFlash);
}

REGISTER(TextRewardWidget)
REGISTER(ImageRewardWidget)
REGISTER(BonusRewardWidget)
REGISTER(TrophyRewardWidget)
REGISTER(UnlockableRewardWidget)

}  // namespace Brennik::Tolvik
