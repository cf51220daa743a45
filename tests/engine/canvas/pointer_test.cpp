/*
 * Feeds simulated touches, mouse, wheel and keys to canvas controls and checks what they do and
 * what Probe reports as seen on the screen. A test shows a scene, feeds input, runs frames so that
 * the controls take it in, and then looks at clicks, texts or positions. Clicks are counted in the
 * fixture through CountClicks, which has to be called before TapClicks can notice one. Raycast
 * tells whether the canvas would receive a pointer at a point.
 */
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/group.h"
#include "engine/canvas/label.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text_field.h"
#include "engine/core/probe.h"
#include "engine/gui/gui.h"

namespace Brennik {
namespace {

constexpr Vec2 Middle = Canvas::ReferenceSize / 2.0f;
// It spans 100 units either way from the middle of the canvas, so a tap on Middle hits it. The
// Group lets tests change how it takes input, and the bold tags show that Probe reports text
// without its markup.
constexpr std::string_view PlayButton = R"(Play: {components: {Box: {size: 200}, Group: {}, Button: {}},
                                                  children: {Words: {components: {Label: {text: <b>Go</b>}}}}})";
using Texts = std::vector<std::string>;

// Content gives a command's argument as text, and the names listed here are the ones it may use.
ENUMERATION(Chime, Single, Double)

class Doorbell : public Component {
public:
    void RingDoorbell() { ++rings; }
    // Adds a different number for each value, so that the count shows which argument arrived.
    void Ring(Chime chime) { rings += chime == Chime::Double ? 2 : 1; }

    int rings = 0;
};
// Makes the method available to a button's command by name; a name that isn't registered is
// refused when the content is loaded.
REGISTER_COMMAND(Doorbell, RingDoorbell)
REGISTER_COMMAND(Doorbell, Ring)

class CanvasPointers : public CanvasFixture {
protected:
    // All buttons counted in a test add to the same number.
    void CountClicks(std::string_view name) {
        Get<Button>(name)->Clicked.Add(this, [this] { ++clicks; });
    }
    bool TapClicks(Vec2 point) {
        const int before = clicks;
        Tap(point);
        return clicks > before;
    }

    int clicks = 0;
};

TEST_F(CanvasPointers, AClickNeedsPressAndLiftOnTheButtonWhileInputIsOn) {
    Show(PlayButton);
    CountClicks("Play");
    // 300 units to the right and up is well off the button, so the first drag only presses on it
    // and the second only lifts on it.
    Drag(Middle, Middle + 300.0f, 3);
    Drag(Middle + 300.0f, Middle, 3);

    Input::Feed::Press(0, Middle);
    RunFrames();
    EXPECT_LT(Get<Button>("Play")->FeedbackScale(), 1);
    // Switching input off drops the press under way, so the lift after it is on again doesn't
    // complete a click.
    Pointers::SetEnabled(false);
    RunFrames();
    EXPECT_TRUE(Probe::Take().buttons.empty());
    Pointers::SetEnabled(true);
    Input::Feed::Lift(0);
    // Gives the button time to swell back to its full size.
    RunSeconds(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(Get<Button>("Play")->FeedbackScale(), 1, 0.001f);
    EXPECT_TRUE(TapClicks(Middle));
}

TEST_F(CanvasPointers, AButtonRunsItsCommandOnAComponentAboveIt) {
    // The component is added to the canvas object only after the button was loaded, so the button
    // has to look for it when it is tapped.
    const Ref<Doorbell> bell = Show("Ring: {components: {Button: {command: RingDoorbell}}}")->AddComponent<Doorbell>();
    Tap(Middle);
    EXPECT_EQ(bell->rings, 1);
    const Ref<Doorbell> twice =
        Show("Ring: {components: {Button: {command: Ring, argument: Double}}}")->AddComponent<Doorbell>();
    Tap(Middle);
    EXPECT_EQ(twice->rings, 2);
    // In turn: a misspelt name, an argument left out, one that is no Chime, and one for a command
    // that takes none. Each is refused on loading, before any tap.
    for (const char* wrong : {"command: RingDorbell", "command: Ring", "command: Ring, argument: Thrice",
                              "command: RingDoorbell, argument: Double"}) {
        EXPECT_THROW(Show(fmt::format("Ring: {{components: {{Button: {{{}}}}}}}", wrong)), ContentError) << wrong;
    }
}

TEST_F(CanvasPointers, GroupsSwallowOrPassTaps) {
    Show(PlayButton);
    CountClicks("Play");
    const Ref<Group> group = Get<Group>("Play");
    group->SetInteractable(false);
    EXPECT_FALSE(TapClicks(Middle));
    // A group that isn't interactable still catches the pointer, so a tap on it reaches nothing
    // beneath. Only without blocking input does it let the pointer through.
    EXPECT_TRUE(Pointers::Raycast(Middle));
    group->SetBlocksInput(false);
    EXPECT_FALSE(Pointers::Raycast(Middle));
}

TEST_F(CanvasPointers, AVeilOnAHigherCanvasHidesTextsAndButtonsUntilItIsOff) {
    // The veil is shown first, so it is the order of 5 and not the later spawn that puts it on
    // top.
    const Ref<Object> veil = Show("Veil: {components: {Image: {color: [0, 0, 0, 0.7], blocks: true}}}", 5);
    Show(PlayButton);
    CountClicks("Play");
    EXPECT_FALSE(TapClicks(Middle));
    EXPECT_TRUE(Probe::Take().texts.empty());
    EXPECT_TRUE(Probe::Take().buttons.empty());

    veil->GetComponent<Canvas>()->SetEnabled(false);
    const Probe probe = Probe::Take();
    // The test has to end here if there is no button, as the next lines read the first one.
    ASSERT_EQ(probe.buttons.size(), 1u);
    EXPECT_EQ(probe.buttons[0].text, "Go");
    EXPECT_TRUE(TapClicks(probe.buttons[0].position));
}

TEST_F(CanvasPointers, TheProbeReportsOverflowAndOnlyTypedOutText) {
    Show("Words: {components: {Box: {size: [60, 60]}, Label: {text: Übermäßig lang}}}");
    // Six characters but eight bytes in UTF-8, so a count of bytes would cut the word short.
    Get<Label>("Words")->SetVisibleCharacters(6);
    EXPECT_EQ(Probe::Take().texts, Texts{"Übermä"});
    EXPECT_EQ(Probe::Take().overflows, Texts{"Übermä"});
}

TEST_F(CanvasPointers, ATextFieldSaysWhatToTypeWhileItIsEmptyFocusedOrNot) {
    Show(R"(Name: {components: {Box: {size: [600, 100]}, Group: {}, TextField: {label: Words, placeholder: Empty}},
                   children: {Empty: {components: {Label: {text: Your name}}}, Words: {components: {Label: {}}}}})");
    const Ref<TextField> field = Get<TextField>("Name");
    EXPECT_EQ(Probe::Take().texts, Texts{"Your name"});
    Tap(Middle);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(Probe::Take().texts, Texts{"Your name"});
    Input::Feed::Type("Jo");
    RunFrames();
    EXPECT_EQ(Probe::Take().texts, Texts{"Jo"});
    // One strike for each letter of Jo. The key is released in between, so that the second counts
    // as a new press.
    for (int strike = 0; strike < 2; ++strike) {
        Input::Feed::KeyDown(Key::Backspace);
        RunFrames();
        Input::Feed::KeyUp(Key::Backspace);
        RunFrames();
    }
    EXPECT_EQ(Probe::Take().texts, Texts{"Your name"});
    field->SetFocused(false);
    field->SetText("Bo");
    EXPECT_EQ(Probe::Take().texts, Texts{"Bo"});
}

TEST_F(CanvasPointers, AScrollViewTakesDragsFromButtonsGlidesAndRestsAtItsEnd) {
    Show(R"(View: {components: {Box: {size: [600, 200]}, Mask: {}, ScrollView: {content: Strip, horizontal: true}},
                   children: {Strip: {components: {Box: {anchor: Left, size: [1000, 200]}, Button: {}}}}})");
    CountClicks("Strip");
    const Ref<Box> strip = Get<Box>("Strip");
    // The strip reaches 700 units right of the middle, but the view's mask ends at 300, so this
    // tap on the hidden part doesn't count.
    EXPECT_FALSE(TapClicks(Middle + Vec2(400, 0)));

    Drag(Middle, Middle - Vec2(250, 50), 5);
    RunSeconds(2);
    EXPECT_EQ(clicks, 0);
    // The strip is 400 wider than the view, so -400 is its end. The drag itself covers only 250,
    // and the glide does the rest.
    EXPECT_NEAR(strip->Position().x, -400, 0.01f);
    // The drag also went 50 down, which a view that is only horizontal ignores.
    EXPECT_EQ(strip->Position().y, 0);

    // The wheel acts on what is under the mouse, so the mouse has to be over the view first.
    Input::Feed::MoveMouse(Middle);
    Input::Feed::Scroll({0, 1});
    RunFrames(5);
    Get<ScrollView>("View")->StopMovement();
    const float stopped = strip->Position().x;
    RunFrames(5);
    // The wheel has moved the strip more than 10 units back from its end, so there was a movement
    // to stop.
    EXPECT_GT(stopped, -390);
    EXPECT_EQ(strip->Position().x, stopped);
}

// Each mask that encloses a point may cut it, not the nearest alone; one switched off doesn't, nor one beyond the
// canvas.
TEST_F(CanvasPointers, EveryEnclosingMaskDecidesWhatIsRevealed) {
    Spawn(R"(components: {Box: {size: 100}, Mask: {}}
children:
  Canvas:
    components: {Canvas: {}}
    children:
      Wide:
        components: {Box: {size: [400, 200]}, Mask: {}}
        children:
          Tall:
            components: {Box: {size: [200, 400]}, Mask: {}}
            children: {Tile: {components: {Box: {size: 10}, Mask: {enabled: false}}}})");
    // Wide reveals 200 units to the sides and 100 up and down, and Tall the reverse. Together they
    // leave a square reaching 100 units from the middle.
    const Ref<Object> tile = Scenes::FindObject("Tile");
    for (const auto& [offset, revealed] : {std::pair(Vec2(0, 0), true),
                                           {Vec2(90, 90), true},   // beyond the tile's own mask and the outermost
                                           {Vec2(150, 0), false},  // beyond the tall one
                                           {Vec2(0, 150), false},  // beyond the wide one
                                           {Vec2(150, 150), false}}) {
        EXPECT_EQ(Mask::Reveals(*tile, Middle + offset), revealed) << offset.x << " " << offset.y;
    }
}

TEST_F(CanvasPointers, AControlOfTheDeveloperGuiShieldsTheCanvasBelowIt) {
    struct Overlay : Component {
        void OnGui() override {
            const Gui::Group area = Gui::Area({{0, 0}, Screen::Size()});
            clicks += Gui::Button("Cheat");
        }
        int clicks = 0;
    };
    // Larger than the canvas, so wherever Raycast finds nothing, the developer GUI has taken the
    // pointer.
    Show("Below: {components: {Box: {size: [9000, 9000]}, Button: {}}}");
    const Ref<Overlay> overlay = Spawn("{}")->AddComponent<Overlay>();
    RunFrames(2);
    const Probe probe = Probe::Take();
    const Vec2 place = std::ranges::find(probe.buttons, "Cheat", &Probe::Button::name)->position;
    Tap(place);
    RunFrames(2);
    EXPECT_EQ(overlay->clicks, 1);
    EXPECT_FALSE(Pointers::Raycast(place));
    // Only the control shields the canvas, not the area around it, though that fills the screen.
    EXPECT_TRUE(Pointers::Raycast(Middle));

    overlay->SetEnabled(false);
    RunFrames();
    EXPECT_TRUE(Pointers::Raycast(place));
}

TEST_F(CanvasPointers, ATextFieldEditsWholeCharactersAndReportsOnlyChanges) {
    Show(R"(Name: {components: {Box: {size: [600, 100]}, Group: {}, TextField: {label: Words, limit: 4}},
                   children: {Words: {components: {Label: {}}}}})");
    const Ref<TextField> field = Get<TextField>("Name");
    Texts changes;
    field->Changed.Add(this, [&](const std::string& text) {
        changes.push_back(text);
        // Setting the text from within its own report must not report again, or this would call
        // itself without end.
        field->SetText(text);
    });
    // Typed before the field has the focus, so it is lost.
    Input::Feed::Type("unheard");
    Tap(Middle);
    // Five characters for a limit of four, so the last is dropped. The one before it takes three
    // bytes, and Backspace has to remove them together.
    Input::Feed::Type("<b>日本");
    RunFrames();
    Input::Feed::KeyDown(Key::Backspace);
    RunFrames();
    EXPECT_EQ(changes, (Texts{"<b>日", "<b>"}));
    // Typed tags are shown as they are, not read as markup.
    EXPECT_EQ(Probe::Take().texts, Texts{"<b>"});

    // A field that has become invisible gives up the focus, so that it doesn't go on taking keys.
    Get<Group>("Name")->SetAlpha(0);
    RunFrames();
    EXPECT_FALSE(Input::IsTyping());
}

}  // namespace
}  // namespace Brennik
