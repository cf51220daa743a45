/*
 * Checks the device layer: touches made from mouse and keys, the pacing of frames, the identifier
 * and preferences in the data folder, resizing, writing to special files and opening addresses.
 * Input is fed in through Input::Feed and shows in Input::Touches once a frame has run, so those
 * tests feed first and then step with Phases. The file tests arrange the data folder by hand, and
 * then see what the engine finds or leaves there.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/time.h"
#include "engine/device/host.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

class DeviceTest : public WorldTest {
protected:
    /// The touches of the next frames, as "phase phase|phase|...".
    static std::string Phases(int frames) {
        std::string text;
        for (int i = 0; i < frames; ++i) {
            RunFrames();
            for (const Touch& touch : Input::Touches()) text += NameOf(touch.phase) + " ";
            // The bar closes a frame even if it had no touch: "Began |Ended ||" is a touch of two
            // frames and then an empty one.
            text += "|";
        }
        return text;
    }
};

TEST_F(DeviceTest, ClicksFasterThanAFrameAreAllSeen) {
    // Both clicks arrive before any frame runs. Looking only at whether the button is down would
    // show nothing, so the changes are spread out, one to a frame.
    for (int click = 0; click < 2; ++click) {
        Input::Feed::KeyDown(Key::MouseLeft);
        Input::Feed::KeyUp(Key::MouseLeft);
    }
    EXPECT_EQ(Phases(5), "Began |Ended |Began |Ended ||");
}

TEST_F(DeviceTest, MouseAndSpaceBarAreTwoFingersUntilFocusIsLost) {
    Input::Feed::MoveMouse({1000, 300});
    Input::Feed::KeyDown(Key::MouseLeft);
    Input::Feed::KeyDown(Key::Space);
    EXPECT_EQ(Phases(1), "Began Began |");
    // Only the mouse's finger follows: it moves by 340 - 300 = 40, while the space bar's stays in
    // the left third of the screen.
    Input::Feed::MoveMouse({1000, 340});
    EXPECT_EQ(Phases(1), "Moved Stationary |");
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(0, 40));
    EXPECT_LT(Input::Touches()[1].position.x, Screen::Width() / 3);
    // Focus is back before the next frame, but the held keys must be cancelled all the same, as
    // their release may have gone to another window.
    Host::SetFocus(false);
    Host::SetFocus(true);
    EXPECT_EQ(Phases(2), "Canceled Canceled ||");
    EXPECT_FALSE(Input::AnyHeld());
}

TEST_F(DeviceTest, ALatePictureRunsTheFramesThatItMissedAndTheNextIsOnTimeAgain) {
    const auto frame =
        std::chrono::duration_cast<Host::FramePacer::Clock::duration>(std::chrono::duration<float>(Time::FrameStep));
    // At -1 each picture takes one game frame; at 30 a second it takes two, as the game runs 60.
    for (const auto& [rate, shown] : {std::pair{-1, 1}, std::pair{30, 2}}) {
        Host::SetTargetFrameRate(rate);
        Host::FramePacer pacer({});
        EXPECT_EQ(pacer.TakeFramesDue(pacer.WakeTime()), shown) << rate;
        // Two and a half frames late, so the two whole ones are made up for: 3 at a rate of -1, 4
        // at 30. The half keeps rounding from deciding the count.
        EXPECT_EQ(pacer.TakeFramesDue(pacer.WakeTime() + frame * 5 / 2), shown + 2) << rate;
        EXPECT_EQ(pacer.TakeFramesDue(pacer.WakeTime()), shown) << rate;
    }
}

TEST_F(DeviceTest, TheIdentifierOfASaveIsFoundAgainWhenThePreferencesAreGarbage) {
    const std::string identifier = "0123456789abcdef0123456789abcdef";
    // The save's name is the only place left that holds the identifier. The one in the preferences
    // is malformed, and would lead out of the folder if it became part of a file name.
    Files::Write(Files::DataFolder() / ("Progress-" + identifier + "_backup.json"), "{}");
    Files::Write(Files::DataFolder() / "preferences.json", R"({"Device Identifier":"../../x"})");
    EXPECT_EQ(Device::Identifier(), identifier);
}

// The next start goes by the identifier in the preferences, and finds the saves by it.
TEST_F(DeviceTest, AFolderMovedAndThenRemovedWhileTheGameRunsIsMadeAgainWithTheIdentifierAndEveryPreference) {
    // As a start with a window left them: its identifier is random, where one without a window makes zeros.
    const std::string identifier = "5f0c27a9e13b4d8862a1c0f9b7e4d315";
    // The expected file is compared as a whole, so the order of keys and the escaped quotes
    // matter. An empty language leaves its key out; doubled braces are fmt's way to write one.
    const auto preferences = [&](std::string_view language) {
        return fmt::format(R"({{"Device Identifier":"{}","Rate Game":"{{\"asked\":2}}"{}}})", identifier,
                           language.empty() ? "" : fmt::format(R"(,"Language":"{}")", language));
    };
    const TemporaryFolder outside;
    const Path data = outside.GetPath() / "data", moved = outside.GetPath() / "moved";
    const Path save = data / ("PlayerProgressStorage-" + identifier + ".json");
    Files::SetDataFolder(data);
    Files::Write(data / "preferences.json", preferences(""));
    ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
    // Asked once while the preferences can still be read; later the file is gone from this path
    // and the answer must stay the same.
    ASSERT_EQ(Device::Identifier(), identifier);
    Files::WriteRecord(save, "6");

    std::string language;
    // The language chosen in the first round is expected to survive the second round's loss of the
    // folder.
    for (const auto& [isRemoved, level, chosen] : {std::tuple{false, "7", "de"}, std::tuple{true, "8", "sv"}}) {
        SCOPED_TRACE(isRemoved ? "removed" : "moved");
        if (isRemoved) {
            std::filesystem::remove_all(data);
        } else {
            std::filesystem::rename(data, moved);
        }
        // As the game asks for it before its next save makes the folder again, and then the save.
        EXPECT_EQ(Device::Identifier(), identifier);
        // Writing the save makes the folder again, and the preferences have to return along with
        // it.
        Files::WriteRecord(save, level);
        EXPECT_EQ(Files::ReadRecord(data / "preferences.json"), preferences(language));
        EXPECT_EQ(Files::ReadRecord(save), level);
        // One that the player chooses then goes with the rest.
        Preferences::Set("Language", language = chosen);
        EXPECT_EQ(Files::ReadRecord(data / "preferences.json"), preferences(language));
    }
    // The folder that was moved away still has the level from before: later saves went to the new
    // one.
    EXPECT_EQ(Files::Read(moved / save.filename()), "6");
}

TEST_F(DeviceTest, AFaultInAResizeHandlerIsLoggedAndDoesNotEndTheGame) {
    const glm::ivec2 size = Screen::Size();
    Screen::Resized().Add(this, [] { throw std::logic_error("no room"); });
    EXPECT_NO_THROW(Screen::Resize(size.x + 1, size.y));
    EXPECT_EQ(TakeFailures().size(), 1);
    // Removed before the old size is restored, or that resize would set off the fault again.
    Screen::Resized().RemoveAll(this);
    Screen::Resize(size.x, size.y);
}

TEST_F(DeviceTest, WritingToADeviceOrALinkDoesNotReplaceIt) {
    const Path pipe = Files::DataFolder() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe to write waits for a reader, so one is opened first; O_NONBLOCK lets it open
    // with no writer yet.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    Files::Write(pipe, "a picture");
    close(reader);
    // Writing a new file and renaming it over the path would have left a regular file here.
    EXPECT_TRUE(is_fifo(pipe));

    const Path synced = Files::DataFolder() / "synced";
    Files::Write(synced, "old");
    create_symlink(synced, Files::DataFolder() / "save");
    Files::WriteSafely(Files::DataFolder() / "save", "new");
    // Had the link been replaced by a file, its target would still read "old".
    EXPECT_EQ(Files::Read(synced), "new");
}

TEST_F(DeviceTest, OnlyWebAddressesAreOpened) {
    EXPECT_TRUE(Host::OpenUrl("https://example.com/policy"));
    // Nothing at all, another scheme, a space in the address, and what a command would take for an
    // option.
    for (const char* url : {"", "file:///etc/passwd", "https://a b", "-x"}) EXPECT_FALSE(Host::OpenUrl(url));
}

}  // namespace
}  // namespace Brennik
