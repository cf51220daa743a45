/*
 * Runs reward sequences in a test world, taps through them and compares the popups at which they
 * stopped. PopupsOf does the tapping and returns one string for each stop, so a test reads as a
 * list of popup names. The popups are shared between sequences, and some tests look at what a
 * later reward leaves in them.
 */
#include "menus/rewards/reward_presenter.h"
#include "engine/canvas/group.h"
#include "engine/device/input.h"
#include "engine/scene/scene.h"
#include "menus/rewards/reward_view.h"
#include "progression/campaign/unlock_assets.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

class RewardPresenterTest : public WorldTest {
protected:
    /// Taps through a sequence, and names the popups that waited for a tap.
    std::vector<std::string> PopupsOf(Routine sequence) {
        std::vector<std::string> popups;
        const RoutineHandle run = Start(std::move(sequence));
        // Whatever still runs after three seconds is taken to be waiting for a tap. The limit of
        // 10 ends the loop for a sequence that never finishes.
        for (RunSeconds(3); run.IsRunning() && popups.size() < 10; RunSeconds(3)) {
            // Added before the search, so a stop with no visible widget shows up as an empty
            // string, and two visible at once as their names joined.
            std::string& shown = popups.emplace_back();
            for (const auto& widget : root->GetAllInChildren<AbstractRewardWidget>()) {
                if (widget->GetComponent<Group>()->Alpha() > 0) shown += widget->Name();
            }
            Input::Feed::Press(0, {10, 10});
            Input::Feed::Lift(0);
        }
        EXPECT_FALSE(root->GetComponent<RewardPresenterView>()->IsVisible());
        return popups;
    }
    Routine Unlock(const std::string& name) {
        return rewards.ShowUnlockableRewardSequence(LoadAsset<SponklerUnlockAsset>("campaign/unlocks/" + name));
    }
    std::string TextOf(std::string_view path) { return root->Find(path)->GetComponent<Label>()->Text(); }

    using Popups = std::vector<std::string>;
    Ref<Object> root = Spawn("extends: ui/rewards/rewards");
    RewardPresenter rewards;
};

TEST_F(RewardPresenterTest, EachRewardShowsItsPopupsOneTapAtATime) {
    EXPECT_EQ(PopupsOf(rewards.ShowTournamentWinSequence(nullptr)), Popups{"Text"});
    // The sprite decides on the second popup: with nullptr the win ends after its text.
    EXPECT_EQ(PopupsOf(rewards.ShowTournamentWinSequence(Sprite::Require("rewards/Crown-8"))),
              (Popups{"Text", "Image"}));

    std::vector<Routine> items;
    items.push_back(Unlock("trophy"));
    items.push_back(Unlock("supplies"));
    items.push_back(rewards.ShowRankUpSequence(Rank::Rank10));
    items.push_back(rewards.ShowSuperSkillCompletedSequence());
    items.push_back(rewards.ShowAllStarsCollectedSequence(1));
    items.push_back(rewards.ShowLevelUpSequence(7));
    // One popup for each item, in the order pushed: trophy, supplies, rank, skill, stars, level.
    EXPECT_EQ(PopupsOf(rewards.ProcessItems(std::move(items))),
              (Popups{"Trophy", "Unlockable", "Text", "Text", "Bonus", "Text"}));
    // The level-up ran last, so its 7 is what remains in the Text popup that the earlier items
    // used too.
    EXPECT_NE(TextOf("Text/Subtitle").find('7'), std::string::npos);
}

TEST_F(RewardPresenterTest, ABonusNamesItsCoinsAndGoesBackToItsOwnPicture) {
    const Ref<Image> picture = root->Find("Bonus/Picture")->GetComponent<Image>();
    const Ref<Sprite> usual = picture->GetSprite();
    // Brings its own sprite to the shared picture, which the next bonus must not inherit.
    PopupsOf(rewards.ShowIdleBonusCoinsSequence(20, Sprite::Require("rewards/CoinsLarge")));
    EXPECT_NE(picture->GetSprite(), usual);
    PopupsOf(rewards.ShowTournamentWinBonusSequence(500, false));
    EXPECT_EQ(picture->GetSprite(), usual);
    EXPECT_EQ(TextOf("Bonus/Title"), "<sprite index=6 tint=1>500 Bonus");
}

TEST_F(RewardPresenterTest, AQueueRunsWhatJoinsItMeanwhile) {
    const auto queue = std::make_shared<IRewardService::Queue>();
    queue->push(WithCaptures([&]() -> Routine {
        // Joins while the queue is already running this very routine, so the queue has to look for
        // more after each item instead of counting them at the start.
        queue->push(Unlock("medkit"));
        co_await rewards.ShowSuperSkillFlawlessSequence(5);
    }));
    EXPECT_EQ(PopupsOf(rewards.ProcessQueue(queue)), (Popups{"Bonus", "Unlockable"}));
    EXPECT_EQ(PopupsOf(rewards.ProcessQueue(nullptr)), Popups{});
}

}  // namespace

}  // namespace Brennik::Tolvik
