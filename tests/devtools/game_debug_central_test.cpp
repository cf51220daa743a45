/*
 * Checks the game's debug menu and the tables that the Dumps scene writes to the log. The menu
 * tests spawn ui/debug_menu, press D to open or close it, tap buttons by their text and look at
 * the setting, light or overlay behind them. Development mode must be on before the menu is
 * spawned, or the menu removes itself. The dump test collects log entries and splits them with
 * Cells, which also checks how each line is built.
 */
#include "devtools/overlays/stats_overlay.h"
#include "engine/core/log.h"
#include "engine/core/probe.h"
#include "engine/device/host.h"
#include "engine/device/input.h"
#include "engine/render/environment.h"
#include "engine/scene/scene.h"
#include "platform/quality/quality_settings.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

class DeveloperTools : public WorldTest {
protected:
    static void PressD() {
        Input::Feed::KeyDown(Key::D);
        // The key is held for one frame so that the press is seen, and the half second after its
        // release lets the menu finish opening or closing.
        RunFrames();
        Input::Feed::KeyUp(Key::D);
        RunSeconds(0.5f);
    }

    /// False when there is no such button.
    static bool Tap(const std::string& text) {
        const std::vector<Probe::Button> buttons = Probe::Take().buttons;
        // When several buttons share a text, the first in the probe's order is tapped. The tests
        // of the switches rely on this for "on" and "off".
        const auto button = std::ranges::find(buttons, text, &Probe::Button::text);
        if (button == buttons.end()) return false;
        Input::Feed::Press(0, button->position);
        RunFrames(3);
        Input::Feed::Lift(0);
        RunSeconds(0.5f);
        return true;
    }
};

TEST_F(DeveloperTools, TheMenuIsAbsentOutsideDevelopment) {
    const Ref<Object> menu = Spawn("extends: ui/debug_menu");
    PressD();
    EXPECT_FALSE(menu);
    EXPECT_TRUE(Probe::Take().buttons.empty());
}

TEST_F(DeveloperTools, TheMenuFollowsTheLightThatIsThereWhenItOpens) {
    Host::SetDevelopment(true);
    Spawn("extends: ui/debug_menu");
    PressD();
    ASSERT_TRUE(Tap("Medium"));
    EXPECT_EQ(Quality::QualityLevels::Get().Current(), 1);
    // There is no light in the world yet, so the menu has no shadow settings to offer.
    EXPECT_FALSE(Tap("Shadow"));
    PressD();

    const Ref<Light> light = Spawn("components: {Light: {}}")->GetComponent<Light>();
    // The light was added while the menu was closed, and opening it again is what makes the menu
    // find it.
    PressD();
    ASSERT_TRUE(Tap("Shadow") && Tap("Hard") && Tap("Very High"));
    EXPECT_EQ(light->shadows, ShadowQuality::Hard);
    EXPECT_EQ(light->shadowResolution, ShadowResolution::VeryHigh);

    Destroy(light->Owner());
    // The menu is still open with a button for a light that is gone. The tap must find its button
    // and do no harm.
    EXPECT_TRUE(Tap("Soft"));
}

TEST_F(DeveloperTools, StateMachineDebugShowsTheStateOfEachBotAndNothingForThePlayer) {
    Host::SetDevelopment(true);
    Scenes::Load("TestDuelPlayerVsAi");
    RunSeconds(0.5f);
    Spawn("extends: ui/debug_menu");
    // Each overlay shows this text once, so the count is the number of bots with an overlay. The
    // player's own character must not add to it.
    const auto overlays = [] { return std::ranges::count(Probe::Take().texts, "DiradState"); };
    EXPECT_EQ(overlays(), 1) << "the test scene shows its bot's state";

    PressD();
    ASSERT_TRUE(Tap("Misc"));
    // "State Machine Debug" is the tab's first switch, and its first "on" and "off".
    ASSERT_TRUE(Tap("on"));
    // The scene already shows one overlay, so switching on must not put a second over it.
    EXPECT_EQ(overlays(), 1);
    ASSERT_TRUE(Tap("off"));
    // Switching off also takes away the overlay that came with the scene.
    EXPECT_EQ(overlays(), 0);
    ASSERT_TRUE(Tap("on"));
    EXPECT_EQ(overlays(), 1);
}

TEST_F(DeveloperTools, TheStatsSwitchFlipsTheOverlayThatWasThereWhenTheMenuOpenedFirst) {
    Host::SetDevelopment(true);
    const Ref<StatsOverlay> own = Spawn("extends: ui/debug_menu")->GetComponent<StatsOverlay>();
    PressD();
    ASSERT_TRUE(Tap("Misc"));
    PressD();
    // Arrives after the menu has opened once and chosen its overlay, so the switch must leave it
    // alone.
    const Ref<StatsOverlay> scenes = Spawn("components: {StatsOverlay: {}}")->GetComponent<StatsOverlay>();
    own->SetEnabled(true);  // as by another hand, while the switch still shows "off"

    PressD();
    ASSERT_TRUE(Tap("Misc"));
    const auto switchStats = [](const char* side) {
        // The tab's fourth switch, after those of the states, the recording and the arena's name.
        std::vector<Probe::Button> buttons = Probe::Take().buttons;
        std::erase_if(buttons, [&](const Probe::Button& button) { return button.text != side; });
        // Guards the call to back() below against an empty list and notices when a switch is added
        // to the tab. A failure leaves only this lambda, not the test.
        ASSERT_EQ(buttons.size(), 4u);
        Input::Feed::Press(0, buttons.back().position);
        RunFrames(3);
        Input::Feed::Lift(0);
        RunSeconds(0.5f);
    };
    switchStats("on");
    // The switch flips the overlay and does not set it. It was already enabled by hand, so "on"
    // turns it off, and "off" then turns it on again.
    EXPECT_FALSE(own->IsEnabled());
    EXPECT_TRUE(scenes->IsEnabled()) << "an overlay that came later keeps its state";
    switchStats("off");
    EXPECT_TRUE(own->IsEnabled());
    EXPECT_TRUE(scenes->IsEnabled());
}

/// The lines of a table, and of each line its cells; every cell must end in a tab.
std::vector<std::vector<std::string>> Cells(const std::string& table) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        // Only text before a tab becomes a cell, so "a\tb" would yield just "a" and lose the rest
        // without notice.
        EXPECT_EQ(line.back(), '\t') << line;
        std::vector<std::string>& cells = lines.emplace_back();
        for (size_t start = 0, tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            cells.push_back(line.substr(start, tab - start));
    }
    // getline swallows a final line break, so this has to be checked on the whole text.
    EXPECT_NE(table.back(), '\n');
    return lines;
}

TEST_F(DeveloperTools, DumpsAreTablesWithEveryColumnAndATabAfterEveryCell) {
    std::vector<std::string> tables;
    // Added before the scene loads, so that no dump is missed. Whatever is logged with a tab in it
    // counts as a table, and their order decides the indices used below.
    Log::Logged().Add(this, [&](const LogEntry& entry) {
        if (entry.text.find('\t') != std::string::npos) tables.push_back(entry.text);
    });
    Scenes::Load("Dumps");
    ASSERT_TRUE(RunUntil([&] { return tables.size() == 4; }));

    const auto softbody = Cells(tables[0]);
    ASSERT_EQ(softbody.size(), 2u);
    EXPECT_EQ(softbody[0].size(), 12u);
    EXPECT_EQ(softbody[1].size(), 12u);
    EXPECT_EQ(softbody[0].back(), "oneSided");
    EXPECT_EQ(softbody[1].back(), "False");

    const auto solver = Cells(tables[1]);
    ASSERT_EQ(solver.size(), 2u);
    EXPECT_EQ(solver[0].size(), 13u);
    EXPECT_EQ(solver[1].size(), 13u);
    EXPECT_EQ(solver[1][8], "(0.0, -9.8, 0.0)");

    const auto constraints = Cells(tables[2]);
    // This table lies on its side: the first column names the property of each row, which is why
    // the first cell of the header is empty.
    ASSERT_EQ(constraints.size(), 5u);
    EXPECT_EQ(constraints[0][0], "");
    EXPECT_EQ(constraints[1][0], "Enabled");
    EXPECT_EQ(constraints[1][1], "False");
    EXPECT_EQ(constraints[4][0], "Rekaxation");
    for (const auto& row : constraints) EXPECT_EQ(row.size(), 6u);

    const auto& levels = Quality::QualityLevels::Get().All();
    const auto quality = Cells(tables[3]);
    // One line for the header and one for each quality level, hence the offset of one in the loop
    // below.
    ASSERT_EQ(quality.size(), levels.size() + 1);
    for (const auto& line : quality) EXPECT_EQ(line.size(), 25u);
    EXPECT_EQ(quality[0][4], "antiAliasing");
    EXPECT_EQ(quality[0][24], "asyncUploadPersistentBuffer");
    for (size_t level = 0; level < levels.size(); ++level) {
        EXPECT_EQ(quality[level + 1][0], levels[level].name);
        EXPECT_EQ(quality[level + 1][4], fmt::format("{}", levels[level].samples));
    }
    EXPECT_EQ(quality.back()[11], "Soft");
    EXPECT_EQ(Quality::QualityLevels::Get().Current(), int(levels.size()) - 1);
}

}  // namespace
}  // namespace Brennik::Tolvik
