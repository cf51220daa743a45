/*
 * Drives the developer menu, the workbench keys, the debug messages and the log panel as a user
 * would, and reads back what the screen shows. Small sample commands and a sample workbench stand
 * in for the game's own. Input::Feed supplies touches and keys, frames are run so that the
 * interface can react, and Probe::Take returns the texts and buttons then visible. The fixture
 * keeps development mode on while a test runs.
 */
#include <gmock/gmock.h>

#include "devtools/menu/debug_central.h"
#include "devtools/messages/debug_builder.h"
#include "devtools/messages/screen_messages.h"
#include "devtools/workbenches/rigs/log_capture.h"
#include "devtools/workbenches/workbench.h"
#include "engine/core/probe.h"
#include "engine/device/host.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/text/rich_text.h"
#include "support/world_test.h"

namespace Brennik::Debugging {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// Logs its word when run, so a test can tell from the log or the console that the command was
// reached.
struct Say : ICommand {
    explicit Say(std::string word) : word(std::move(word)) {}
    void Execute() override { Log::Info("said {}", word); }
    std::string ToString() const override { return word; }
    std::string word;
};

struct Fog : IToggleCommand {
    void Execute() override { on = !on; }
    bool Toggled() const override { return on; }
    bool on = false;
};

// The slider sets the value directly through SetValue, so there is nothing left for Execute to do.
struct Coins : IIntSliderCommand {
    void Execute() override {}
    int Value() const override { return value; }
    void SetValue(int coins) override { value = coins; }
    int MinValue() const override { return 0; }
    int MaxValue() const override { return 5; }
    int value = 0;
};

// Opens on Tab. The fog and the coins are kept as members as well as in the group, so that a test
// can read what the menu did to them.
struct SampleMenu : DebugCentral {
    void Setup() override {
        const auto speeds = std::make_shared<CommandSubGroup>("Speed");
        speeds->WithCommands(
            {std::make_shared<Say>("Slow"), std::make_shared<Say>("Brisk"), std::make_shared<Say>("Fast")});
        AddGroup({"Cheats", {fog, coins, std::make_shared<Say>("WinCommand"), speeds}});
        CommandGroup list{"List"};
        // More lines than fit on the screen, so that the last one can be reached only by
        // scrolling.
        for (int i = 0; i < 40; ++i) list.commands.push_back(std::make_shared<Say>(fmt::format("Line {}", i)));
        AddGroup(list);
    }
    void Cleanup() override {}
    bool ValidateInput() override { return Input::WentDown(Key::Tab); }

    std::shared_ptr<Fog> fog = std::make_shared<Fog>();
    std::shared_ptr<Coins> coins = std::make_shared<Coins>();
};

struct SampleWorkbench : Tolvik::AbstractWorkbench {
    // Holds setup open for a second, which gives a test time to press a key too early.
    Routine Setup() override { co_await Seconds(1); }
    std::vector<Tolvik::WorkbenchAction> Actions() override {
        return {{Key::C, [this] { ++presses; }, "Count"},
                {Key::Left, [] {}, "Back"},
                {Key::Alpha1, [] {}, "First"},
                {Key::Down, [] {}, "Lower"}};
    }
    int presses = 0;
};

class DeveloperGuiTest : public WorldTest {
protected:
    DeveloperGuiTest() { Host::SetDevelopment(true); }
    // The setting is not tied to the fixture object, so it is taken back here for the tests that
    // follow.
    ~DeveloperGuiTest() override { Host::SetDevelopment(false); }

    static std::vector<std::string> Texts() { return Probe::Take().texts; }
    // The first button with exactly this text wins. A missing one throws, which fails the test at
    // once instead of tapping some other place.
    static Vec2 PlaceOf(std::string_view text) {
        for (const Probe::Button& button : Probe::Take().buttons) {
            if (button.text == text) return button.position;
        }
        throw std::runtime_error(fmt::format("no button '{}'", text));
    }
    static void Tap(Vec2 point) {
        Input::Feed::Press(0, point);
        Input::Feed::Lift(0);
        RunFrames(5);
    }
    static void Type(Key key) {
        Input::Feed::KeyDown(key);
        Input::Feed::KeyUp(key);
        RunFrames(2);
    }
};

TEST_F(DeveloperGuiTest, TheMenuWorksEveryKindOfCommandByTouch) {
    const auto menu = Object::Create("Menu")->AddComponent<SampleMenu>();
    RunFrames();
    EXPECT_THAT(Texts(), IsEmpty());
    Type(Key::Tab);
    Type(Key::Tab);  // falls into the lock

    Tap(PlaceOf("on"));
    EXPECT_TRUE(menu->fog->on);
    Tap(PlaceOf("Win") + Vec2(0, 60));  // the middle of the slider
    // The middle of a range from 0 to 5 is 2.5, which has to come out as the whole number 2.
    EXPECT_EQ(menu->coins->value, 2);
    for (const char* button : {"Open Console", "Win", "Brisk", "Brisk"}) Tap(PlaceOf(button));
    // The command named WinCommand is shown on its button as "Win" but still logs its full name.
    // Two taps on "Brisk" leave only one line, and the text must match whole, so a second run of
    // the command would fail here.
    EXPECT_THAT(Texts(), Contains("said WinCommand\nsaid Brisk"));

    Tap(PlaceOf("List"));
    EXPECT_THAT(Texts(), Not(Contains("Line 39")));
    // The pointer has to be over the list, or the scrolling would not be meant for it.
    Input::Feed::MoveMouse(PlaceOf("Line 3"));
    Input::Feed::Scroll({0, -50});
    RunFrames(3);
    Tap(PlaceOf("Line 39"));
    EXPECT_TRUE(HasLogged("said Line 39"));

    CommandSubGroup("Empty").WithSelectedIndex(1).Execute();  // has nothing to run at any index

    Tap(PlaceOf("CLOSE"));
    EXPECT_THAT(Texts(), IsEmpty());
    Destroy(menu->Owner());
    RunFrames();
    // A log listener left behind by the destroyed menu would be called here.
    Log::Info("nobody listens any more");
}

TEST_F(DeveloperGuiTest, TheMenuRemovesItselfFromAPlayersBuild) {
    // Undoes what the constructor of the fixture has set, before the menu is created.
    Host::SetDevelopment(false);
    const auto menu = Object::Create("Menu")->AddComponent<SampleMenu>();
    RunFrames();
    EXPECT_FALSE(menu);
}

TEST_F(DeveloperGuiTest, AWorkbenchTakesKeysOnlyOnceItIsSetUp) {
    const auto workbench = Object::Create("Workbench")->AddComponent<SampleWorkbench>();
    // Falls within the second that Setup takes, so it must not count. Only the press after 1.1
    // seconds does.
    Type(Key::C);
    RunSeconds(1.1f);
    Type(Key::C);
    EXPECT_EQ(workbench->presses, 1);
    // The legend has its own names for some keys: Key::Left is shown as LeftArrow and Key::Down as
    // DownArrow.
    EXPECT_THAT(Texts(), Contains("[C] Count\n[LeftArrow] Back\n[Alpha1] First\n[DownArrow] Lower\n"));

    Type(Key::F10);
    Tap(PlaceOf("Workbench"));
    EXPECT_TRUE(Gizmos::AreEnabled());
}

TEST_F(DeveloperGuiTest, MessagesExpireInAPauseAndTagsWrapTheLastSegment) {
    // With game time stopped, the messages can only expire if they count real time.
    Time::SetScale(0);
    DebugSnackbar::ShowAsync("<b>Saved</b>", 1);
    Start(DebugDialog::Show("Hello", 2));
    // At 60 frames a second this is 1.5 seconds: the snackbar's one second is over and the
    // dialog's two are not. The 40 frames further down bring it to about 2.2 seconds, past both.
    RunFrames(90);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Hello"});
    RunFrames(40);
    EXPECT_THAT(Texts(), IsEmpty());

    DebugBuilder builder;
    builder.Text("first").Log();
    // A tag wraps the segment added last. The first Bold has no segment before it and leaves no
    // mark, the second wraps "b", and Size then goes around that, while "a" and "c" stay plain.
    builder.Bold().Text("a").Text("b").Bold().Size(20).Text("c").Log();
    EXPECT_TRUE(HasLogged("a<size=20><b>b</b></size>c"));
}

TEST_F(DeveloperGuiTest, ASnackbarSitsAboveTheBottomEdgeAndGrowsUpByLines) {
    const auto snackbar = Object::Create("Snackbar")->AddComponent<DebugSnackbar>();
    const struct {
        std::string message;
        // A share of the screen's height of 720, at 0.08 for each line. One line gives 57.6, three
        // give 172.8, and a line break at the end counts as a second, empty line with 115.2.
        float height;
    } cases[] = {{"Saved", 0.08f}, {"Saved\nin slot\ntwo", 0.24f}, {"Saved\n", 0.16f}};
    for (const auto& c : cases) {
        snackbar->SetMessage(c.message);
        const Rect bar = snackbar->Bar();
        EXPECT_NEAR(bar.Size().y, 720 * c.height, 0.01f) << c.message;
        // The lower edge stays 8 above the bottom however tall the bar is, so added lines push the
        // upper edge up.
        EXPECT_NEAR(bar.max.y, 720 - 8, 0.01f);
        EXPECT_NEAR(bar.min.x, 1280 * 0.2f, 0.01f);
        EXPECT_NEAR(bar.Size().x, 1280 * 0.6f, 0.01f);
    }
}

TEST_F(DeveloperGuiTest, ALogPanelColoursEachLineByItsKind) {
    const Tolvik::LogCapture capture;
    Log::Info("joined");
    Log::Warning("slow");
    Log::Error("refused");
    const std::vector<RichCharacter> shown = ParseRichText(capture.Text(), true);
    std::string text;
    std::vector<Color> colors;
    for (const RichCharacter& character : shown) {
        // Takes the colour of the first character in each line. One without a colour is noted as
        // Clear, so it shows up as a mismatch instead of being skipped.
        if (text.empty() || text.back() == '\n') colors.push_back(character.style.color.value_or(Color::Clear));
        text += char(character.code);
    }
    EXPECT_EQ(text, "Log: joined\nWarning: slow\nError: refused\n");
    EXPECT_EQ(colors, (std::vector{Color::FromBytes(192, 192, 192), Color::Yellow, Color::Red}));
}

}  // namespace
}  // namespace Brennik::Debugging
