/*
 * Builds three menu presenters, one at a time, in a world that has no view for them, and checks
 * that each logs the gap under its own class name instead of that of the shared
 * MenuSectionPresenter.
 */
#include "menus/level/countdown.h"
#include "menus/level/starbar/starbar.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

using MenuScreens = WorldTest;

TEST_F(MenuScreens, AMissingViewIsReportedUnderTheScreensOwnName) {
    {
        MenuSectionTimerCountdownPresenter countdown;
    }
    {
        MenuSectionLevelUpPresenter levelUp;
    }
    {
        MenuSectionStarbarPresenter starbar;
    }
    for (const char* name :
         {"MenuSectionTimerCountdownPresenter", "MenuSectionLevelUpPresenter", "MenuSectionStarbarPresenter"}) {
        EXPECT_TRUE(HasLogged(fmt::format("no view for Brennik::Tolvik::{}\n", name))) << name;
    }
    EXPECT_FALSE(HasLogged("no view for Brennik::Tolvik::MenuSectionPresenter"));
}

}  // namespace
}  // namespace Brennik::Tolvik
