/*
 * Runs the part of a result screen that its variants share. Rebuild swaps the star images through
 * the pool and fits them into their area, and it must come before UnlockStarsSequence, which takes
 * its total from the number of images. That sequence lights the stars in turn through CollectStar
 * and keeps both texts in step. The buttons start at scale zero and are grown and shrunk together,
 * while their active states decide which of them can be seen.
 */
#include "hud/star_result_view.h"

#include "engine/canvas/layouts.h"
#include "platform/audio/game_audio.h"
#include "platform/localization/script_localization.h"
#include "progression/reward_service.h"
#include "ui/dialogue/dialogue_service.h"
#include "ui/motion/tweens.h"
#include "ui/particles/particle_events.h"

namespace Brennik::Tolvik {

namespace {

constexpr float RevealDelay = 0.25f;
constexpr float StarTime = 0.32f;
constexpr float StarFadeTime = 0.2f;
constexpr float StarHop = 32;
constexpr float MissedStarTime = 0.12f;
constexpr float MissedStarHop = 16;
constexpr float ButtonTime = 0.16f;
constexpr float ButtonsGoneTime = 0.25f;

// None and one have sentences of their own, and only larger counts are passed in as a parameter: 3
// gives the "Many" text with "3" in it.
std::string NewStarsText(int count) {
    if (count == 0) return GameLocalization::GetTranslation("Gameplay/Result/Stars/None");
    if (count == 1) return GameLocalization::GetTranslation("Gameplay/Result/Stars/One");
    return GameLocalization::GetTranslation("Gameplay/Result/Stars/Many", {std::to_string(count)});
}

// Takes the routine by value, so that it lives in this coroutine's frame until it has been
// awaited. The effect is cleared only after the reward has ended.
Routine WithSparkles(Routine reward) {
    UIParticleEvents::TriggerEffect(UIParticleEffect::StarbarItemUnlock);
    co_await reward;
    UIParticleEvents::ClearEffect(UIParticleEffect::StarbarItemUnlock);
}

void PointAt(Ref<Object> button, Vec2 offset, const std::string& message) {
    DialogueLocator::Service()->Hint(AbstractHint::Type::RightOver, AbstractHint::TargetSpace::Canvas, button,
                                     Vec3(offset, 0), message);
}

}  // namespace

void AbstractStarResultPresenterView::OnViewCreated() {
    // Stars already placed in the group are gathered too, so that the first Rebuild hands them to
    // the pool instead of leaving them among the new ones.
    starImages = starGroup->GetAllInChildren<Image>();
    starsVisibilityContainer.emplace(starGroup);
    for (const Ref<Object>& button : {buttonRetry, buttonStarbar, buttonQuit}) button->SetLocalScale(Vec3(0));
}

void AbstractStarResultPresenterView::OnVisibilityChanged(bool isVisible) {
    // The hints belong to the dialogue service and not to this view, so hiding the view has to
    // clear them.
    if (!isVisible) DialogueLocator::Service()->ClearHints();
}

void AbstractStarResultPresenterView::Rebuild(int total) {
    // The exchange leaves the member empty before the loop below fills it again.
    for (const Ref<Image>& star : std::exchange(starImages, {})) pool->Return(star);
    for (int i = 0; i < total; ++i) starImages.emplace_back(pool->Fetch())->Owner()->SetParent(starGroup);
    FitStars();
}

// Tries each possible number of rows and keeps the one that allows the largest scale. With 5
// stars, a pitch of 100 by 100 and an area of 300 by 200, one row gives 0.6, two rows of up to 3
// give 1, and three rows give 0.67, so two rows win. Without stars the loop doesn't run, and the
// size and scale stay as they were.
void AbstractStarResultPresenterView::FitStars() {
    const Ref<Grid> grid = starGroup->GetComponent<Grid>();
    const Vec2 area = Box::Of(*starGroup->Parent()).Size();
    const Vec2 pitch = grid->Cell() + grid->Spacing();
    const int count = int(starImages.size());
    float bestScale = 0;
    for (int rows = 1; rows <= count; ++rows) {
        // The division rounds up, so that a last row that isn't full still fits: 5 stars in 2 rows
        // need (5 + 2 - 1) / 2 = 3 columns.
        const Vec2 size = Vec2((count + rows - 1) / rows, rows) * pitch;
        const float scale = std::min({area.x / size.x, area.y / size.y, 1.0f});
        // On a tie the fewer rows stay. As the scale is capped at 1, stars are shrunk but never
        // enlarged.
        if (scale <= bestScale) continue;
        bestScale = scale;
        grid->GetBox().SetSize(size);
        starGroup->SetLocalScale(Vec3(scale));
    }
}

void AbstractStarResultPresenterView::SetCollectedStars(int stars) {
    for (int i = 0; i < int(starImages.size()); ++i) starImages[i]->SetColor(i < stars ? colorActive : colorInactive);
}

void AbstractStarResultPresenterView::SetStarsCollectedVisibility(bool value) {
    fieldStarsSession->Owner()->SetActive(value);
    fieldStarsNumberSession->Owner()->SetActive(value);
}

void AbstractStarResultPresenterView::UpdateCollectedStarsText(int newStars, int collectedStars, int totalStars) {
    SetStarsCollectedVisibility(true);
    fieldStarsSession->SetText(NewStarsText(newStars));
    fieldStarsNumberSession->SetText(
        fmt::format("{}{}/{}", GetSpriteSymbol(GameLocalization::SpriteSymbols::Star), collectedStars, totalStars));
}

// Stars at or below the earlier best light up without counting as new. With 3 collected before, a
// count from 2 to 5 and 4 images, `last` is 4: star 3 leaves the new count at 0, star 4 raises it
// to 1, and the texts end at 1 new and 4/4.
Routine AbstractStarResultPresenterView::UnlockStarsSequence(int starsCollectedPreviously, int countFrom, int countTo) {
    const int total = int(starImages.size());
    const int last = std::min(total, countTo);
    int newStars = 0;
    if (last > countFrom) co_await Seconds(RevealDelay);
    for (int star = countFrom + 1; star <= last; ++star) {
        if (star > starsCollectedPreviously) ++newStars;
        UpdateCollectedStarsText(newStars, star, total);
        co_await CollectStar(star, true, star == last, star - countFrom);
    }
    // Needed when there was no star to light, as the loop then never set the texts.
    UpdateCollectedStarsText(newStars, last, total);
}

// `star` must lie between 1 and the number of images, or `at` throws. The fade and the hop start
// together, and only the hop's duration is awaited before the next star may follow.
Routine AbstractStarResultPresenterView::CollectStar(int star, bool success, bool lastStar, int starsCollected) {
    const Ref<Image> image = starImages.at(star - 1);
    const float duration = RushedDuration(success ? StarTime : MissedStarTime, 0.5f);
    if (success) LightStar(image, lastStar, starsCollected);
    PunchPosition(image->Owner(), Axis::Up * (success ? StarHop : MissedStarHop), duration);
    co_await Seconds(duration);
}

void AbstractStarResultPresenterView::LightStar(Ref<Image> star, bool lastStar, int starsCollected) {
    UIParticleEvents::TriggerEffectAtPosition(UIParticleEffect::TournamentStarCount, star->Owner()->Position());
    if (lastStar) {
        GameAudio::StarGridLastPoint();
    } else {
        GameAudio::StarGridPoint(starsCollected);
    }
    // The starting colour is copied now, so the blend runs from what the star showed at this
    // moment. The lambda holds its own reference to the star, because the tween goes on after this
    // function has returned.
    TweenProgress(star, StarFadeTime, [star, from = star->GetColor(), to = colorActive](float progress) {
        star->SetColor(Lerp(from, to, progress));
    });
}

void AbstractStarResultPresenterView::SetButtonStates(bool retryVisibility, bool closeVisibility,
                                                      bool starbarVisibility) {
    buttonRetry->SetActive(retryVisibility);
    buttonQuit->SetActive(closeVisibility);
    buttonStarbar->SetActive(starbarVisibility);
}

void AbstractStarResultPresenterView::ScaleButtons(float scale) {
    for (const Ref<Object>& button : {buttonRetry, buttonStarbar, buttonQuit}) {
        Tweens::Scale(button, Vec3(scale), ButtonTime, Ease::InOutCirc);
    }
}

// Finishes at once, without waiting for the buttons to grow.
Routine AbstractStarResultPresenterView::ShowButtonsSequence() {
    ScaleButtons(1);
    co_return;
}

Routine AbstractStarResultPresenterView::HideButtonsSequence() {
    ScaleButtons(0);
    // Longer than ButtonTime, so the buttons have shrunk away before they are switched off.
    co_await Seconds(ButtonsGoneTime);
    SetButtonStates(false, false, false);
}

void AbstractStarResultPresenterView::TriggerStarbarHint() {
    PointAt(buttonStarbar, {-64, 0}, ScriptLocalization::Hint_Result::Reward());
}

void AbstractStarResultPresenterView::TriggerRetryHint() {
    PointAt(buttonRetry, {-400, 100}, ScriptLocalization::Hint_Result::Retry());
}

Routine AbstractStarResultPresenterView::ShowImageRewardSequence(Ref<Sprite> sprite) {
    co_await WithSparkles(RewardLocator::Service()->ShowImageRewardSequence(sprite));
}

Routine AbstractStarResultPresenterView::ShowTextRewardSequence(std::string title, std::string subtitle) {
    co_await WithSparkles(RewardLocator::Service()->ShowTextRewardSequence(std::move(title), std::move(subtitle)));
}

}  // namespace Brennik::Tolvik
