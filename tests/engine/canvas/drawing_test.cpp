/*
 * Renders small scenes into a quarter-size window and compares single pixels of the captured
 * picture with expected colours. Draw keeps the capture in the fixture and At reads from it, so
 * Draw has to come first. The last two tests draw nothing: they check the lookup of sprites and
 * the resolution at which a picture is loaded.
 */
#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/drawing/painter.h"
#include "engine/canvas/sprite.h"
#include "engine/render/gpu/gpu_texture.h"
#include "engine/scene/world.h"

namespace Brennik {
namespace {

class CanvasDrawing : public CanvasFixture {
protected:
    /// Draws the children over black, at a quarter of the size.
    void Draw(std::string_view children) {
        // A quarter of 2436 by 1125 is 609 by 281.25, with the height rounded up to a whole pixel.
        Screen::Resize(609, 282);
        Show(fmt::format("Black: {{components: {{Image: {{color: '#000'}}}}}}, {}", children));
        World::Draw();
        picture = Window::Capture();
    }

    /// The colour at a point in canvas units from the middle.
    std::string At(int x, int y) const {
        // Rows count downwards but canvas units upwards, so y is subtracted. The division drops
        // the remainder: -390 lands 97 pixels left of the middle.
        const uint8_t* pixel = picture.At(picture.width / 2 + x / 4, picture.height / 2 - y / 4);
        return fmt::format("{:02x}{:02x}{:02x}", pixel[0], pixel[1], pixel[2]);
    }

    ImageData picture;
};

TEST_F(CanvasDrawing, BatchingKeepsTheOrderAndOnlyTheFaceOfASlabIsTinted) {
    Draw(R"(Slab: {components: {Box: {size: 800}, Image: {sprite: kit/slab, color: '#0f0', detail: 4}}},
            Dot: {components: {Box: {size: 40, at: [200, 0]}, Image: {color: '#00f'}}})");
    EXPECT_EQ(At(0, 0), "00ff00");
    EXPECT_EQ(At(200, 0), "0000ff");
    // Ten units inside the slab's left edge at -400, where the sprite keeps its own colour.
    EXPECT_EQ(At(-390, 0), "2b1b4d");
}

TEST_F(CanvasDrawing, RoundMasksAndRadialFillsCut) {
    Draw(R"(Window: {components: {Box: {size: 400}, Mask: {radius: 200}},
                     children: {Pie: {components: {Image: {color: '#f00', fill: Clockwise, amount: 0.75}}}}})");
    // The fill runs clockwise from the top for three quarters, so only the upper left stays empty.
    EXPECT_EQ(At(80, 80), "ff0000");
    EXPECT_EQ(At(-80, -80), "ff0000");
    EXPECT_EQ(At(-80, 80), "000000");
    // About 255 units from the middle: inside the square of 400, but beyond the mask's radius of
    // 200.
    EXPECT_EQ(At(180, 180), "000000");
}

TEST_F(CanvasDrawing, WhatALargePanelLeavesUncoveredIsDrawn) {
    for (const int turn : {0, 30}) {
        SCOPED_TRACE(turn);
        Draw(fmt::format(R"(Behind: {{components: {{Box: {{margin: -2000}},
                                                  Image: {{sprite: kit/disc, color: '#0f0', scaling: Stretch}}}}}},
                            Panel: {{rotation: [0, 0, {}],
                                    components: {{Box: {{size: [2000, 900]}}, Image: {{color: '#00f'}}}}}})",
                         turn));
        EXPECT_EQ(At(0, 0), "0000ff");
        // Just inside the canvas and off the panel at either angle: turned by 30 degrees, its edge
        // crosses the vertical axis at 450 / cos 30, about 520.
        for (const auto& [x, y] : {std::pair(0, 550), {0, -550}, {1190, 0}, {-1190, 0}}) EXPECT_EQ(At(x, y), "00ff00");
        // Both lie within the bounds of the turned panel, and it covers only one of them.
        EXPECT_EQ(At(900, 400) == At(900, -400), turn == 0);
        EXPECT_NE(At(900, 400), "000000");
        EXPECT_NE(At(900, -400), "000000");
    }
}

TEST_F(CanvasDrawing, ALetterHasItsOutlineAndStandsInTheMiddle) {
    Draw("Words: {components: {Label: {text: I, size: 800, outline: 0.1, outlineColor: '#f00'}}}");
    EXPECT_EQ(At(0, 0), "ffffff");
    EXPECT_EQ(At(0, 330), "ff0000");
    EXPECT_EQ(At(0, -330), "ff0000");
    EXPECT_EQ(At(200, 0), "000000");
}

TEST_F(CanvasDrawing, SpritesAreFoundByNameAndMissingOnesReported) {
    const std::vector<std::string> flags = Sprite::Names("flags");
    ASSERT_GT(flags.size(), 200u);
    EXPECT_EQ(flags[0] + flags[1], "0001");
    EXPECT_TRUE(Sprite::Find("flags/SE"));
    EXPECT_FALSE(Sprite::Find("flags/"));
    // Find misses silently, so the single failure taken below is Require's.
    EXPECT_FALSE(Sprite::Require("icons/coyn"));
    EXPECT_EQ(TakeFailures().size(), 1u);
}

TEST_F(CanvasDrawing, APictureDrawnSmallLeavesOutTheLevelsFinerThanATexelToAPixel) {
    struct Case {
        Vec2 texels, pixels;
        int spared;
    };
    // The axis with fewer texels to a pixel decides.
    for (const Case& c : {Case{{576, 576}, {400, 400}, 0}, Case{{576, 576}, {290, 290}, 0},
                          Case{{576, 576}, {264, 264}, 1}, Case{{576, 576}, {100, 100}, 2}, Case{{576, 576}, {5, 5}, 3},
                          Case{{576, 576}, {192, 400}, 0}, Case{{576, 576}, {0, 0}, 0}}) {
        // 576 / 290 is just under two texels to a pixel and spares nothing, 576 / 264 is 2.18 and
        // spares one halving. A size of zero spares none.
        EXPECT_EQ(Painter::LevelsToSpare(c.texels, c.pixels), c.spared) << c.pixels.x << "x" << c.pixels.y;
    }

    const Ref<Sprite> portrait = Sprite::Require("portraits/Default");
    // The calls share one sprite, so their order matters: 60 pixels get 144 texels because the
    // call for 100 loaded them.
    const auto sideLoaded = [&](float pixels) { return portrait->Page(Vec2(pixels)).Size().x; };
    EXPECT_EQ(sideLoaded(100), 144);
    EXPECT_EQ(sideLoaded(110), 144);  // a little larger, as a swelling button, keeps what is there
    EXPECT_EQ(sideLoaded(60), 144);   // finer than needed is kept too
    EXPECT_EQ(sideLoaded(192), 288);
    EXPECT_EQ(sideLoaded(0), 576);  // drawn in parts, it needs all
}

}  // namespace
}  // namespace Brennik
