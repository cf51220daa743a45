/*
 * Checks where boxes, rows, columns and grids put their members, mostly as whole-pixel edges on a
 * screen of the reference size, 2436 by 1125. The scenes are written as content text and the
 * expected numbers follow from their sizes, paddings and spacings. Edges are read straight after a
 * change, without running a frame first.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layouts.h"

namespace Brennik {
namespace {

using CanvasLayout = CanvasFixture;
using Sides = std::array<int, 4>;

TEST_F(CanvasLayout, AnchorsPlaceABox) {
    // Margins go left, top, right, bottom, while the expected sides go left, bottom, right, top.
    // In the last case the anchor is at 0.25 * 2436 = 609, and a pivot of 1 puts the box's right
    // edge there.
    const std::pair<const char*, Sides> cases[] = {
        {"{}", {0, 0, 2436, 1125}},
        {"{margin: [10, 20, 30, 40]}", {10, 40, 2406, 1105}},
        {"{size: [200, 125]}", {1118, 500, 1318, 625}},
        {"{anchor: TopRight, at: [-36, -25], size: 100}", {2300, 1000, 2400, 1100}},
        {"{anchor: BottomEdge, margin: [50, 0], size: [auto, 80]}", {50, 0, 2386, 80}},
        {"{anchor: [0.25, 0], pivot: [1, 0], size: 100}", {509, 0, 609, 100}},
    };
    for (const auto& [box, sides] : cases) {
        const Ref<Object> canvas = Show(fmt::format("A: {{components: {{Box: {}}}}}", box));
        EXPECT_EQ(Edges("A"), sides) << box;
        // The next case shows another A, and this one must not be found in its place.
        canvas->SetActive(false);
    }
}

TEST_F(CanvasLayout, AMovedBoxKeepsItsOffsetWhenTheWindowChangesAndWhenCopied) {
    const Ref<Object> canvas = Show("A: {components: {Box: {anchor: TopLeft, size: 100}}}");
    const Ref<Object> original = canvas->Find("A");
    original->SetPosition({200, 1025, 0});
    Screen::Resize(1218, 900);
    Instantiate(original, canvas)->SetName("B");
    // The width has halved and the height hasn't, so a unit is now half a pixel. The offset of 200
    // and -100 from the top left becomes 100 and -50: the left edge is at 100 and the top at 900 -
    // 50 = 850.
    EXPECT_EQ(Edges("A"), (Sides{100, 800, 150, 850}));
    EXPECT_EQ(Edges("B"), Edges("A"));
    EXPECT_EQ(Get<Box>("B")->Position(), Vec2(200, -100));
}

TEST_F(CanvasLayout, ARowFollowsItsMembersEvenWhileHidden) {
    const Ref<Object> canvas = Show(R"(Line: {
        components: {Box: {anchor: BottomLeft}, Group: {alpha: 0}, Row: {spacing: 10, padding: 5}},
        children: {A: {components: {Box: {size: [100, 40]}}}, B: {components: {Box: {size: [50, 20]}}}}})");
    // The width is 5 + 100 + 10 + 50 + 5, and the height is the tallest member's 40 with the
    // padding twice.
    EXPECT_EQ(Edges("Line"), (Sides{0, 0, 170, 50}));
    EXPECT_EQ(Edges("B"), (Sides{115, 15, 165, 35}));

    canvas->Find("A")->SetAsLastSibling();
    RunFrames();
    // A now starts after B at 5 + 50 + 10 = 65, so its middle is at 115.
    EXPECT_EQ(canvas->Find("A")->Position(), Vec3(115, 25, 0));

    canvas->Find("B")->SetActive(false);
    EXPECT_EQ(Edges("Line"), (Sides{0, 0, 110, 50}));
}

TEST_F(CanvasLayout, TextsGiveWayAndGrowersTakeWhatIsLeft) {
    Show(R"(Line: {components: {Box: {anchor: BottomLeft, size: [400, 100]}, Row: {}}, children: {
        Icon: {components: {Box: {size: 100}}},
        Words: {components: {Label: {text: Hi}}},
        Gap: {components: {Box: {grow: 1}}}}})");
    EXPECT_EQ(Edges("Gap")[2], 400);

    Get<Label>("Words")->SetText("Much longer than its row");
    // The text gives up width, while the icon with its fixed size keeps its 100.
    EXPECT_EQ(Edges("Icon"), (Sides{0, 0, 100, 100}));
    EXPECT_EQ(Edges("Words")[2], 400);
    EXPECT_FALSE(Get<Label>("Words")->Overflows());
}

TEST_F(CanvasLayout, AColumnGrowsAroundWrappedText) {
    Show(R"(Card: {components: {Box: {size: [300, auto]}, Column: {padding: 20}}, children: {
        Words: {components: {Label: {text: one two three four five six, size: 40, lineSpacing: 1, wrap: true}}}}})");
    EXPECT_EQ(Get<Label>("Words")->Measure().Lines().size(), 2u);
    // Two lines of 40 and the padding of 20 above and below make 120.
    EXPECT_EQ(Get<Box>("Card")->Size(), Vec2(300, 120));
}

TEST_F(CanvasLayout, CellsWithoutALengthShareTheGridsRoom) {
    Show(
        R"(Tiles: {components: {Box: {anchor: BottomLeft, size: [410, 110]}, Grid: {cell: [0, 50], spacing: 10, columns: 2}},
                    children: {A: {}, B: {}, C: {}}})");
    // The cell's width of 0 becomes (410 - 10) / 2 = 200.
    EXPECT_EQ(Edges("B"), (Sides{210, 60, 410, 110}));
}

TEST_F(CanvasLayout, AGridTakesAsManyColumnsAsFit) {
    Show(R"(Tiles: {components: {Box: {anchor: BottomLeft, size: [210, auto]}, Grid: {cell: 100, spacing: 10}},
                    children: {A: {}, B: {}, C: {}}})");
    // Two cells and one gap fill the 210 exactly and still count as fitting, so C starts a second
    // row below.
    EXPECT_EQ(Edges("B"), (Sides{110, 110, 210, 210}));
    EXPECT_EQ(Edges("C"), (Sides{0, 0, 100, 100}));
}

}  // namespace
}  // namespace Brennik
