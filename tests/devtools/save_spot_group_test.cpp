/*
 * Plays through the save spots of the debug menu in a separate run of the program and then reads
 * the real save from its data folder, which must not show the progress of the spots.
 */
#include "engine/core/node.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

// Builds the script lines that open the menu, go to its Saves tab and tap one button there. The
// waits give each step time to show.
std::string InSavesTab(const std::string& button) {
    return "key D\nwait 0.5\ntap \"Saves\"\nwait 0.1\ntap \"" + button + "\"\nwait 0.5\n";
}

TEST(SaveSpots, RestartTheGameWithTheirProgressAndLeaveTheRealSaveAlone) {
    const TemporaryFolder data;
    const std::string inMenu = "until state ApplicationMainMenuState\nwait 3\n";
    // Choosing a spot restarts the game, so the script waits for a known state before it opens the
    // menu again.
    const std::string script =
        "until state ApplicationWelcomeState\n" + InSavesTab("Level 2") + inMenu + InSavesTab("Level 5") + inMenu +
        "expect text \"3000\"\n" + InSavesTab("Load State") + "tap \"Level 10\"\nwait 0.5\n" + inMenu +
        "expect text \"100k\"\nplay Tournament\nwait 8\nkey Escape\nwait 1\n" + InSavesTab("what was captured") +
        inMenu + "expect text \"3000\"\nplay Tournament\n" +
        "autoplay expert\nuntil state DuelDuellingState\nautoplay off\n" + InSavesTab("New player") +
        "until state ApplicationWelcomeState\n" + InSavesTab("Level 2") + inMenu;
    const ProgramRun run = RunPlaytest({"--dev", "--data-dir", data.GetPath()}, script);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const Path file = data.GetPath() / ("PlayerProgressStorage-" + std::string(32, '0') + ".json");
    const Node real = ParseJson(Files::Read(file).value()).value();
    // The spots went as far as level 10, yet the real save is still at level 1 with a single
    // session.
    EXPECT_EQ(real["level"].AsInt(), 1);
    EXPECT_EQ(real["sessions"].AsInt(), 1);
}

}  // namespace
}  // namespace Brennik
