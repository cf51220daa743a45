/*
 * Drives the static UIFacade through a menu of three tabs and checks where it ends up. The Page
 * screens record whether they are shown and how often they were opened, while the shop tab is the
 * real one. The fixture rebuilds the facade from its tabs before each test. The tests then
 * navigate, let world time run, and compare the current section, the mode, the pages and whether
 * input is on.
 */
#include "menus/navigation/ui_facade.h"
#include "common/event_hubs.h"
#include "engine/canvas/group.h"
#include "menus/navigation/section_buttons.h"
#include "menus/navigation/sub_tab_bar.h"
#include "menus/navigation/tab_bar.h"
#include "menus/tabs.h"
#include "platform/input/ui_input.h"
#include "progression/player_progress_stub.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

/// A screen that can be watched, and whose opening can be scripted.
class Page final : public AbstractMenuSection {
public:
    using AbstractMenuSection::AbstractMenuSection;

    void Visibility(bool value) override { isShown = value; }
    // Gives the Settings tab one visible and one hidden screen, so the tests can tell positions in
    // the tab from what the menu offers.
    bool IsHidden() const override { return Identifier() == Section::SettingsPrivacy; }
    Routine OpenSequence() override {
        ++openings;
        // Comes before the wait, so a callback that navigates does so while this opening is still
        // under way.
        if (onOpen) onOpen();
        if (openTime > 0) co_await RealSeconds(openTime);
    }

    bool isShown = false;
    int openings = 0;
    float openTime = 0;
    std::function<void()> onOpen;
};

class Tab final : public AbstractMenuSection {
public:
    Tab(Section identifier, MenuSections screens) : AbstractMenuSection(identifier) { SetScreens(std::move(screens)); }
    void SetScreens(MenuSections screens) { sections = std::move(screens); }
};

class StarredProgress final : public PlayerProgressStub {
public:
    StarredProgress() : PlayerProgressStub(0, 0, 5) {}
    int StarsTotal() override { return stars; }

    // Two stars are just enough to make the shop's tab button interactable; one is not.
    int stars = 2;
};

class UIFacadeTest : public WorldTest {
protected:
    UIFacadeTest() {
        UIFacade::Rebuild(tabs);
        UIFacade::SetMode(UIMode::Full);
    }

    // The tests count on a change between pages without an openTime being over after these 0.3
    // seconds.
    void Open(Section section) {
        UIFacade::Navigate(section);
        RunSeconds(0.3f);
    }

    // As a member it is spawned before the constructor body runs, so the menu is there when
    // Rebuild is called.
    Ref<Object> menu = Spawn(R"(
extends: ui/menu/menu
children: {Content: {components: {MainContentView: {resources: {type: SectionTemplateResourceLibraryAsset}}}}})");
    StarredProgress progress;
    std::shared_ptr<Page> starbar = std::make_shared<Page>(Section::Starbar);
    std::shared_ptr<Page> tournament = std::make_shared<Page>(Section::Tournament);
    std::shared_ptr<Page> misc = std::make_shared<Page>(Section::SettingsMisc);
    std::shared_ptr<Page> privacy = std::make_shared<Page>(Section::SettingsPrivacy);
    std::shared_ptr<Tab> level = std::make_shared<Tab>(Section::Level, MenuSections{starbar, tournament});
    // Stays last, because its initialiser uses level, misc, privacy and the address of progress.
    // The position here is the first number of a UIDeepLink: level 0, shop 1, settings 2.
    MenuSections tabs{level, std::make_shared<MenuSectionShop>(&progress, nullptr),
                      std::make_shared<Tab>(Section::Settings, MenuSections{misc, privacy})};
};

TEST_F(UIFacadeTest, FindsHiddenSectionsAndIgnoresWhatIsNotThere) {
    // Nothing has been opened yet, the medals belong to no tab here, and 7 is beyond the three
    // tabs. None of these calls may set a current section or change the mode.
    UIFacade::NavigateBack(UIMode::Single);
    Open(Section::AchievementsMedals);
    UIFacade::Navigate(7, 0);
    EXPECT_FALSE(UIFacade::CurrentSection());
    EXPECT_EQ(UIFacade::Mode(), UIMode::Full);

    Open(Section::SettingsPrivacy);
    // The second number counts hidden screens too: privacy is at 1 behind misc, though the menu
    // offers no button for it.
    EXPECT_EQ(UIFacade::CurrentSection(), (UIDeepLink{2, 1}));
    Open(Section::AchievementsMedals);
    EXPECT_EQ(std::pair(UIFacade::Navigator().MainIndex(), UIFacade::Navigator().SubIndex()), std::pair(2, 1));
    EXPECT_TRUE(privacy->isShown);
    EXPECT_FALSE(UIFacade::GetSubmenuButtonsByIndex(0)) << "one visible screen needs no buttons";
    // Four sections are a Page; the search by type gives the first in tab order.
    EXPECT_EQ(UIFacade::GetSection<Page>(), starbar);
    EXPECT_EQ(UIFacade::Navigator().GetDeepLinkByType<MenuSectionShop>(), (UIDeepLink{1, 0}));

    // There is no armory in the tabs. By type the navigator then goes to {0, 0}, whereas the
    // facade's Navigate with an unknown Section, above, stays where it was.
    UIFacade::Navigator().Navigate<MenuSectionArmory>();
    EXPECT_EQ(UIFacade::CurrentSection(), (UIDeepLink{0, 0}));
}

TEST_F(UIFacadeTest, BothBarsStepRoundTheirSections) {
    MainMenuController tabBar;
    tabBar.AddSections(tabs);
    // A step back from the start lands on the last of the three tabs, 2, and the step forward
    // wraps to 0.
    tabBar.SelectPrev();
    EXPECT_EQ(tabBar.SelectedIndex(), 2);
    tabBar.SelectNext();
    EXPECT_EQ(tabBar.SelectedIndex(), 0);

    SubMenuController subTabs;
    // No context is set yet, so there is nothing to step through and the call must do no harm.
    // With level's two screens, a step back then lands on 1.
    subTabs.SelectNext();
    subTabs.SetContext(level);
    subTabs.SelectPrev();
    EXPECT_EQ(subTabs.SelectedIndex(), 1);
}

TEST_F(UIFacadeTest, QueuedSectionsOpenOneAfterAnotherWithInputOff) {
    // With openings of one second, the looks at 0.9 and 1.8 seconds fall into starbar's turn and
    // then tournament's. Input must stay off across the hand-over, until misc has opened as well.
    starbar->openTime = tournament->openTime = 1;
    UIFacade::Navigate(Section::Starbar);
    UIFacade::Queue(Section::Tournament);
    UIFacade::Queue(Section::SettingsMisc);
    for (const auto& page : {starbar, tournament}) {
        RunSeconds(0.9f);
        EXPECT_TRUE(page->isShown);
        EXPECT_FALSE(UIInput::IsEnabled());
    }
    ASSERT_TRUE(RunUntil(UIInput::IsEnabled));
    EXPECT_TRUE(misc->isShown);
    EXPECT_FALSE(starbar->isShown || tournament->isShown);
}

TEST_F(UIFacadeTest, TurningBackInMidChangeLeavesTheScreenShownAndInPlace) {
    Open(Section::Starbar);
    UIFacade::Navigate(Section::Tournament);
    // Two frames leave the change to tournament unfinished. Turning back must bring the screens to
    // full alpha and height 0 again, not leave them where the broken-off change had them.
    RunFrames(2);
    Open(Section::Starbar);

    EXPECT_TRUE(starbar->isShown && UIInput::IsEnabled());
    EXPECT_EQ(menu->Find("Screens")->GetComponent<Group>()->Alpha(), 1);
    EXPECT_NEAR(menu->Find("Screens")->LocalPosition().y, 0, 0.001f);
}

TEST_F(UIFacadeTest, AnOpeningThatNavigatesHandsTheInputToTheNextChange) {
    // The first change is still opening starbar when the second begins. If its end switched input
    // on, the player could tap while tournament has yet to finish its one second.
    starbar->onOpen = [] { UIFacade::Navigate(Section::Tournament); };
    tournament->openTime = 1;
    UIFacade::Navigate(Section::Starbar);
    RunSeconds(0.8f);
    EXPECT_TRUE(tournament->isShown);
    EXPECT_FALSE(UIInput::IsEnabled());
    EXPECT_TRUE(RunUntil(UIInput::IsEnabled));
}

TEST_F(UIFacadeTest, TheCurrentSectionOpensAgainWithoutASwap) {
    Open(Section::Starbar);
    UIFacade::Navigate(Section::Starbar);
    // No time has passed since the call, so the second opening has already begun and input was not
    // held back for a change.
    EXPECT_EQ(starbar->openings, 2);
    EXPECT_TRUE(UIInput::IsEnabled());
}

TEST_F(UIFacadeTest, ClosingPrivacyRestoresTheScreenAndTheModeBefore) {
    UIFacade::Navigate(Section::SettingsMisc, UIMode::Section);
    UIFacade::Navigate(Section::SettingsPrivacy, UIMode::Single);
    // Closing has to bring back both the screen and the mode that went with it, here misc and
    // Section. The Single of the privacy page must not linger.
    UIFacade::CloseSection(Section::SettingsPrivacy);
    RunSeconds(0.3f);
    EXPECT_TRUE(misc->isShown);
    EXPECT_EQ(UIFacade::Mode(), UIMode::Section);

    UIFacade::CloseSection(Section::SettingsMisc);
    EXPECT_EQ(UIFacade::Mode(), UIMode::Background);
}

TEST_F(UIFacadeTest, ClosingTheShopGoesBackEvenToAScreenThatIsGone) {
    Open(Section::Tournament);
    Open(Section::Shop);
    // The way back points to {0, 1}, but level now has one screen, so the return has to settle on
    // starbar at {0, 0}.
    level->SetScreens({starbar});
    UIEvents::ShopVisibilityChanged(false);
    RunSeconds(0.3f);
    EXPECT_TRUE(starbar->isShown);

    UIEvents::ShopVisibilityChanged(false);
    EXPECT_EQ(UIFacade::CurrentSection(), (UIDeepLink{0, 0})) << "the shop's tab no longer listens";
}

TEST_F(UIFacadeTest, TabsUnlockWithTwoStarsAtTheNextRebuild) {
    for (const int stars : {1, 2}) {
        progress.stars = stars;
        // The button takes its state from the stars at this call, hence a rebuild for each count.
        // Repeating it with the same tabs must replace the buttons: there are still 3, not 6.
        UIFacade::Rebuild(tabs);
        RunFrames();
        EXPECT_EQ(menu->Find("Tabs/Shop")->GetComponent<UIButtonWidget>()->IsInteractable(), stars == 2);
        EXPECT_EQ(menu->Find("Tabs")->ChildCount(), 3);
    }
}

}  // namespace

}  // namespace Brennik::Tolvik
