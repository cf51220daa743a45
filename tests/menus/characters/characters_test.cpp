/*
 * Covers the character menus at two levels. Some tests write a save, play the real game by script
 * and then read what it stored; others build a single tile, presenter or chart value in the test's
 * own world. In the scripted ones each Play starts the game anew on the same save, so a second
 * Play carries on from the first, and the saved fields are read after the game has closed.
 */
#include "engine/audio/audio_manager.h"
#include "engine/core/probe.h"
#include "engine/device/input.h"
#include "menus/characters/character_grid.h"
#include "menus/characters/damage_chart.h"
#include "menus/characters/idle_bonus.h"
#include "menus/menu_playtest.h"
#include "progression/player_progress_storage.h"

namespace Brennik::Tolvik {
namespace {

using CharacterMenus = MenuPlaytest;
using CharacterTiles = WorldTest;

TEST_F(CharacterMenus, TheExactPriceBuysACharacterAndTheNextTryLeadsToTheShopsGift) {
    // Just enough for the first purchase, which takes the balance to 0. The next character costs
    // 325, so the second press leads to the shop instead.
    StartWith(R"("consumables": {"coins": 250})");
    Play(Taps({"Sponkler", "SponklerCharacters"}) + Expect("1 of 22") + Taps({"Purchase"}) + DismissReward +
         Expect("Soft spots") + Expect("325") + Taps({"Purchase"}) + Expect("Free coins"));
    EXPECT_EQ(Saved("consumables", "coins"), "0");
    // Which character is bought isn't fixed, so the test requires only that it isn't the starting
    // one, and then uses its number to build the expected list.
    const std::string bought = Saved("collectables", "selectedSponkler");
    EXPECT_NE(bought, "0");
    EXPECT_EQ(Saved("collectables", "unlockedSponklers"), "[0," + bought + "]");

    // Continues from the save with 0 coins, so the 50 found afterwards are the gift alone.
    Play(Taps({"Shop", "Watch an ad"}) + "until button \"Earned\"\n" + Taps({"Earned"}) + "wait 3\n");
    EXPECT_EQ(Saved("consumables", "coins"), "50");
}

TEST_F(CharacterMenus, OnlyOwnedCharactersCanBeChosenAndTheLinkGivesTheDragon) {
    StartWith(R"("collectables": {"unlockedSponklers": [0, 3]})");
    // The chicken isn't among the owned ones, so tapping it must leave the witch, number 3, as the
    // choice.
    Play(Taps({"Sponkler", "SponklerCharacters", "Witch", "SponklerProfile"}) + Expect("Wobbly Kid") +
         Taps({"SponklerCharacters", "Chicken"}));
    EXPECT_EQ(Saved("collectables", "selectedSponkler"), "3");

    // Following the link adds the dragon, number 4, and selects it. From there Next goes round the
    // owned ones 0, 3 and 4 and arrives at 0, which is what the save must hold.
    Play(Taps({"Sponkler", "SponklerCharacters", "Follow"}) + DismissReward + Expect("Dragon") +
         Taps({"Next", "Rainbow"}) + Expect("Wobbly Kid") + Taps({"SponklerCharacters"}) +
         "expect not button \"Follow\"\n");
    EXPECT_EQ(Saved("collectables", "unlockedSponklers"), "[0,3,4]");
    EXPECT_EQ(Saved("collectables", "selectedSponkler"), "0");
    EXPECT_EQ(Saved("profile", "colorMode"), "1");
}

// Tapping a tile chooses its character with a sound, but only an owned one that isn't chosen yet.
TEST_F(CharacterTiles, OnlyAnOwnedTileThatIsNotChosenAnswersATap) {
    // Provides the audio manager whose voices are checked below.
    Scenes::Load("Audio");
    for (const auto& [state, answers] :
         {std::pair{SponklerState::Locked, false}, std::pair{SponklerState::Chosen, false},
          std::pair{SponklerState::Unlocked, true}}) {
        const Ref<Object> canvas = Spawn("{extends: ui/kit/canvas, children: {Tile: {extends: ui/characters/tile}}}");
        const Ref<SponklerCharacterWidget> tile = canvas->GetInChildren<SponklerCharacterWidget>();
        tile->SetData(Sponkler::Witch);
        tile->SetState(state);
        std::vector<Sponkler> chosen;
        tile->OnSponklerSelect.Add(this, [&](Sponkler sponkler) { chosen.push_back(sponkler); });
        RunFrames(2);

        const std::vector<Probe::Button> buttons = Probe::Take().buttons;
        // Finds the tile as a player would, by what is on the screen, so the tap lands on its real
        // place and the test stops if nothing is there to press.
        const auto button = std::ranges::find(buttons, "Witch", &Probe::Button::name);
        ASSERT_NE(button, buttons.end()) << NameOf(state);
        Input::Feed::Press(0, button->position);
        RunFrames(2);
        Input::Feed::Lift(0);
        RunFrames(2);
        EXPECT_EQ(chosen, answers ? std::vector{Sponkler::Witch} : std::vector<Sponkler>{}) << NameOf(state);
        // Silence is expected exactly where no choice is reported, so a refused tap can't sound
        // like an accepted one.
        EXPECT_EQ(AudioManager::Instance()->Voices().empty(), !answers) << NameOf(state);
        // A fresh canvas for each state also removes the listener that refers to this pass's list.
        Destroy(canvas);
        RunSeconds(2);  // till the sound is over
    }
}

TEST_F(CharacterMenus, AWeekOfClaimsEndsInACharacterAndAMissedDayStartsOver) {
    const std::string claim = Taps({"SponklerIdleBonus", "Claim"}) + DismissReward;
    std::string script = Taps({"Sponkler"});
    for (int day = 1; day <= 6; ++day) {
        // After a claim the button must be gone until the clock moves on by a day. Leaving for the
        // profile lets the next claim open the bonus page afresh.
        script += claim + Expect(fmt::format("(Day {})", day)) + "expect not button \"Claim\"\nclock +24\n" +
                  Taps({"SponklerProfile"});
    }
    // The seventh claim brings the character, and the eighth starts again at day 1. The jump of 48
    // hours then skips a day, so the ninth is day 1 too and not day 2.
    script += claim + Expect("Soft spots") + "clock +24\n" + claim + Expect("(Day 1)") + "clock +48\n";
    Play(script + Taps({"SponklerProfile"}) + claim + Expect("(Day 1)") + "expect button \"Armory\"\n");

    // Six days, the character's day, the new first day and the one after the gap make 9 claims,
    // with one full week among them and a streak that is back at 1.
    EXPECT_EQ(Saved("idle", "numberOfDailyRewardsClaimed"), "9");
    EXPECT_EQ(Saved("idle", "numberOfWeeklyRewardsClaimed"), "1");
    EXPECT_EQ(Saved("idle", "currentStreak"), "1");
    EXPECT_NE(Saved("collectables", "selectedSponkler"), "0");
    // Six days with one character and two days with two, at 20 to 50 coins each.
    EXPECT_GE(std::stoi(Saved("consumables", "coins")), 10 * 20);
    EXPECT_LE(std::stoi(Saved("consumables", "coins")), 10 * 50);
}

using IdleBonus = WorldTest;

TEST_F(IdleBonus, WeeklyRewardsFollowTheTableAndFallBackToCoins) {
    using enum IdleBonusRewardType;
    PlayerProgressStorage progress;
    progress.Validate();
    // The presenter works on this progress through a pointer, so the progress is declared first
    // and outlives it.
    MenuSectionIdleBonusPresenter presenter(&progress);
    // Weeks below 1 and those without an entry of their own, such as 22, give the medium coins.
    const std::tuple<int, IdleBonusRewardType, int> cases[] = {
        {-3, CoinsMedium, 1000}, {0, CoinsMedium, 1000}, {1, Sponkler, 1},        {3, CoinsLarge, 1500},
        {19, CoinsSmall, 500},   {21, Sponkler, 1},      {22, CoinsMedium, 1000}, {26, Sponkler, 1},
    };
    for (const auto& [week, type, amount] : cases) {
        EXPECT_EQ(presenter.GetWeeklyReward(week).rewardType, type) << week;
        EXPECT_EQ(presenter.GetWeeklyReward(week).amount, amount) << week;
    }

    // The loop variable has to be auto: the using enum above makes Sponkler mean the kind of
    // reward in this function.
    for (const auto sponkler : Sponklers::All()) progress.Collectables()->UnlockSponkler(sponkler);
    presenter.Refresh();
    // Week 1 gave a character before. With everybody owned there is none left to give, so it turns
    // into coins once the presenter is refreshed.
    EXPECT_EQ(presenter.GetWeeklyReward(1).rewardType, CoinsMedium);
}

TEST(DamageChart, AnyDamageFillsAFifthAndTripleDamageAll) {
    // Above 0 the values lie on 0.2 + 0.8 * multiplier / 3: 0.75 gives 0.2 + 0.2 = 0.4, and 3
    // gives 1. Larger multipliers stay at 1, and 0 is an empty bar without the fifth.
    for (const auto& [multiplier, fill] : {std::pair{0.0f, 0.0f}, {0.75f, 0.4f}, {2, 0.733f}, {3, 1}, {5, 1}}) {
        EXPECT_NEAR(UIDamageChartBar::NormalizeValue(multiplier), fill, 0.001f);
    }
}

}  // namespace
}  // namespace Brennik::Tolvik
