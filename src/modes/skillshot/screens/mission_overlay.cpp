/*
 * Presents the outcome of a mission as one row per star, with the conditions that earn it and
 * whether they were met. SetMissionStarResources must come before ShowMissionResult, which
 * animates the rows that it finds but does not fill them. Rows come from a pool and are used
 * again, so each setter overwrites all that an earlier use may have left. ShowMissionResult is a
 * routine that lasts until the player has tapped and the overlay is hidden.
 */
#include "modes/skillshot/screens/mission_overlay.h"

#include "engine/canvas/group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/motion/tween.h"
#include "platform/audio/game_audio.h"
#include "platform/audio/game_music_player.h"
#include "platform/localization/formatting_utils.h"
#include "platform/localization/game_localization.h"

namespace Brennik::Tolvik {

REGISTER(MissionResultItemWidget)
REGISTER(MissionResultItemWidgetPool)
REGISTER(SkeetMissionResultPresenterView)

void MissionResultItemWidget::SetVisibleStars(int value) {
    // A value of 2 lights images 0 and 1 and puts out the rest.
    for (int star = 0; star < int(starImages.size()); ++star) starImages[star]->SetEnabled(star < value);
}

void MissionResultItemWidget::SetConditions(const std::vector<MissionCondition>& conditions, bool isMet) {
    GetComponent<Group>()->SetAlpha(isMet ? 1 : 0.25f);
    tick->SetActive(isMet);
    // All are hidden first, because a reused row may still show the counters of another star.
    for (const auto& item : {targets, points, bullets, time}) item->Owner()->SetActive(false);

    const auto show = [](Ref<MissionProgressItemWidget> item, const std::string& text) {
        item->Owner()->SetActive(true);
        item->SetValue(text);
    };
    // The comparison is not shown. Two conditions on the same counter share one item, so the later
    // value stays.
    for (const auto& [type, operation, value] : conditions) {
        switch (type) {
            case MissionType::ValidHits: show(targets, fmt::format("{}", value)); break;
            case MissionType::Shots: show(bullets, fmt::format("{}", value)); break;
            case MissionType::Time: show(time, FormattingUtils::SecondsToMissionTime(value)); break;
            case MissionType::Points: show(points, fmt::format("{}pts", value)); break;
            default: break;
        }
    }
}

void SkeetMissionResultPresenterView::SetMissionStarResources(const std::vector<MissionConditionGroup>& source,
                                                              const std::vector<bool>& validation) {
    // Rows are swapped only when their number changes; otherwise the same widgets are filled anew.
    if (items.size() != source.size()) Rebuild(source.size());
    for (size_t row = 0; row < items.size(); ++row) {
        items[row]->SetVisibleStars(int(row) + 1);
        // `validation` needs an entry for every star: at() throws if it is shorter than `source`.
        items[row]->SetConditions(source[row].conditions, validation.at(row));
    }
}

Routine SkeetMissionResultPresenterView::ShowMissionResult(int starsCollected, int starsTotal, int mission,
                                                           int missionsTotal) {
    fieldTitle->SetText(GameLocalization::GetTranslation("Gameplay/Skillshot/Mission/Result/Title",
                                                         {std::to_string(mission), std::to_string(missionsTotal)}));
    // Shrinks the rows to nothing before the overlay appears, so that they do not flash up at full
    // size. Their tweens are not awaited, and run on during the show sequence.
    DealRows();
    co_await ShowSequence();
    GameMusicPlayer::Instance()->OnSkeetMissionResultOverlay(true);
    GameAudio::SkillMissionCompleted(starsCollected >= starsTotal);
    co_await WaitForTap();
    co_await Seconds(0.5f);
    // Undoes the call made with true above, so the routine has to get this far for the music to
    // change back.
    GameMusicPlayer::Instance()->OnSkeetMissionResultOverlay(false);
    co_await HideSequence();
}

void SkeetMissionResultPresenterView::Rebuild(size_t count) {
    // The exchange leaves `items` empty, so that the loop below counts from 0. Every old row goes
    // back to the pool, even when just one more is needed.
    for (const Ref<MissionResultItemWidget>& item : std::exchange(items, {})) pool->Return(item);
    while (items.size() < count) {
        items.push_back(pool->Fetch());
        items.back()->Owner()->SetParent(container);
    }
}

void SkeetMissionResultPresenterView::DealRows() {
    float delay = 0;
    for (const Ref<MissionResultItemWidget>& item : items) {
        item->Owner()->SetLocalScale(Vec3(0));
        // The delay adds up from row to row: 0.14, 0.28 and 0.42 seconds for the first three, so
        // the third is at full size after 0.72.
        TweenScale(item->Owner(), Vec3(1), 0.3f).SetEase(Ease::OutBack).SetDelay(delay += 0.14f);
    }
}

}  // namespace Brennik::Tolvik
