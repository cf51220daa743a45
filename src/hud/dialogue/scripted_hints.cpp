/*
 * Builds the ready-made hints for the star bar, the sponkler selection and the med kit. Each works
 * out a text and an offset from the size of the widget, and passes them through CanvasHint to
 * Show. Hints with a countdown run as routines that rewrite their text for as long as the hint is
 * visible; the others are set once.
 */
#include "engine/canvas/box.h"
#include "engine/core/unicode.h"
#include "hud/dialogue/dialogue.h"
#include "platform/localization/formatting_utils.h"
#include "platform/localization/script_localization.h"
#include "progression/campaign/level_asset.h"

namespace Brennik::Tolvik {

namespace {

using Layout = AbstractHint::Type;

std::string Bold(const std::string& text) { return "<b>" + text + "</b>"; }

// Half the height, rounded down to a whole unit: 45 gives 22.
Vec2 TopOf(const HintAnchor& item) { return {0, std::floor(item.size.y / 2)}; }

// The first timer among the level's unlockables, or null if it has none.
const SponklerUnlockAssetData* FirstTimer(const SponklerLevelAsset& level) {
    const SponklerUnlockAssetData* entry = level.GetNextUnlockableInRange(0, level.TotalStars());
    while (entry && entry->asset->GetUnlockableType() != UnlockableType::Timer) {
        // Goes on one star higher, so that the same entry isn't found again: after one at 3 stars
        // the search starts from 4.
        entry = level.GetNextUnlockableInRange(entry->stars + 1, level.TotalStars());
    }
    return entry;
}

}  // namespace

void Dialogue::StarBarHints(const std::vector<HintAnchor>& items, const SponklerLevelAsset& level, int starsCollected,
                            int64_t deadline, Ref<Object> nextLevel) {
    const SponklerUnlockAssetData* timer = FirstTimer(level);
    // Once the timer's star is reached, the countdown shows twice: at that star and at the next
    // level.
    if (timer && timer->stars <= starsCollected) {
        const HintAnchor& item = items.at(timer->stars - 1);
        Start(TimerHint(item.transform, TopOf(item), deadline, ScriptLocalization::Hint_Starbar_Hourglass::Unlocked()));
        // A quarter of the width to the left and 15 units down: a width of 200 gives {-50, -15}.
        Start(TimerHint(nextLevel, {Box::Of(*nextLevel).Width() * -0.25f, -15}, deadline,
                        ScriptLocalization::Hint_Starbar_NextLevel::Unlocked()));
    }

    // With 4 stars collected the search starts from 5, so a reward already earned isn't announced.
    const SponklerUnlockAssetData* next = level.GetNextUnlockableInRange(starsCollected + 1, level.TotalStars());
    // No further unlockable and a reward without text both end as an empty string, and the return
    // below keeps a null `next` from being used.
    const std::string reward = next ? Unicode::ToUpper(next->asset->RewardText()) : "";
    if (reward.empty()) return;
    const bool isBundle = next->asset->GetUnlockableType() == UnlockableType::Bundle;
    const HintAnchor& item = items.at(next->stars - 1);
    CanvasHint(isBundle ? Layout::DownOverRightNoWrapping : Layout::DownOverRight, item.transform, TopOf(item),
               ScriptLocalization::Hint_Starbar::NextReward() + "\n" + Bold(reward));
}

Routine Dialogue::TimerHint(Ref<Object> target, Vec2 offset, int64_t deadline, std::string title) {
    // The references stay good across frames because the parameters live in the coroutine's own
    // frame, as the lambda does.
    const auto message = [&] { return Bold(title) + "\n" + FormattingUtils::TimeLeft(deadline); };
    const HintHandle hint = CanvasHint(Layout::DownOverRight, target, offset, message());
    // Hiding the hint is what ends the routine; passing the deadline doesn't.
    while (hint.IsVisible()) {
        hint.SetMessage(message());
        co_await NextFrame();
    }
}

void Dialogue::SponklerSelectionHints(const std::vector<SponklerHintAnchor>& items) {
    // Removes the hints of an earlier call, and any bubbles too, before the new set goes up.
    ClearHints();
    for (const SponklerHintAnchor& item : items) {
        // A widget of 100 by 200 gives an offset of about {70, -20}.
        CanvasHint(Layout::DownOverLeft, item.widget.transform, item.widget.size * Vec2(0.7f, -0.1f),
                   item.canBeChosen ? "TAP TO\nCHOOSE" : Unicode::ToUpper(NameOf(item.sponkler)));
    }
}

HintHandle Dialogue::MedKitHint(const HintAnchor& widget) {
    return CanvasHint(Layout::LeftOver, widget.transform, widget.size * Vec2(0.5f, 0.25f),
                      ScriptLocalization::Onboarding_Medkit::Refill());
}

HintHandle Dialogue::CanvasHint(Layout layout, Ref<Object> target, Vec2 offset, std::string message) {
    return Show(layout, {std::move(message), target, Vec3(offset, 0)});
}

}  // namespace Brennik::Tolvik
