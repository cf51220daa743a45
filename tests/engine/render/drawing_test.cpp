/*
 * Puts simple models in front of a camera, renders them and reads single pixels at projected world
 * points. The shared camera stands at z = -10, looks along +z and has a transparent background, so
 * an alpha of 0 means that nothing was drawn there. Some tests photograph through this camera
 * alone; others call World::Draw and then read the window or a camera's render target.
 */
#include "engine/render/drawing.h"

#include "engine/device/window.h"
#include "engine/render/camera.h"
#include "engine/render/debug/debug_draw.h"
#include "engine/render/environment.h"
#include "engine/render/gpu/render_texture.h"
#include "engine/render/skinned_model.h"
#include "engine/scene/world.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

constexpr int Side = 96;

class DrawingTest : public WorldTest {
protected:
    static Ref<Object> Ball(const std::string& placement, const std::string& fields = "") {
        // The comma after the shape is harmless when fields is empty, as a YAML flow map may end
        // in one.
        return Spawn("{" + placement + ", components: {SkinnedModel: {shape: effects/drop, " + fields + "}}}");
    }

    /// The colour that shows at a point of the world.
    Color Seen(Vec3 point) {
        const ImageData image = Photograph(*camera, Side, Side);
        return PixelAt(image, point);
    }

    // The point must be in view, because its viewport place is used as a pixel index without a
    // check. Viewport y grows upwards and image rows run downwards, hence 1 - y.
    Color PixelAt(const ImageData& image, Vec3 point) const {
        const Vec3 place = camera->WorldToViewport(point);
        const uint8_t* pixel = image.At(int(place.x * Side), int((1 - place.y) * Side));
        return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
    }

    // Window captures must also measure Side by Side, since PixelAt scales by Side.
    void SetUp() override { Screen::Resize(Side, Side); }

    Ref<Camera> camera =
        Spawn("{position: [0, 0, -10], components: {Camera: {backgroundColor: '#00000000'}}}")->GetComponent<Camera>();
};

TEST_F(DrawingTest, ProjectionAgreesWithThePictureAndWithRays) {
    const Vec3 place{2, 1, 1};
    Ball("position: [2, 1, 1]");
    // Turning about all three axes keeps a swapped or flipped axis from going unnoticed.
    camera->Owner()->SetRotation(FromEuler({-3, 4, 20}));
    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        EXPECT_EQ(Seen(place).a, 1);
        EXPECT_EQ(Seen(-place).a, 0);
        const Vec3 onScreen = camera->WorldToScreen(place);
        EXPECT_LT(glm::distance(camera->ScreenToWorld(onScreen), place), 1e-3f);
        const Ray ray = camera->ScreenToRay(onScreen);
        // An orthographic ray doesn't start at the camera's position, so the direction is measured
        // from the ray's own origin.
        EXPECT_LT(Angle(ray.direction, place - ray.origin), 0.1f);
    }
}

TEST_F(DrawingTest, AMirroredModelIsLitLikeThePlainOne) {
    const Ref<Object> ball = Ball("scale: 5", "tint: '#4080c0', material: materials/matte");
    const Vec3 lit{-1.2f, 1.2f, 0};
    const Vec3 shaded{1.5f, -1.5f, 0};
    const Color plain[] = {Seen(lit), Seen(shaded)};
    EXPECT_GT(plain[0].g, plain[1].g + 0.1f);
    // A negative scale on one axis reverses the winding of the triangles, which would turn faces
    // inside out and spoil the lighting if drawing didn't allow for it.
    ball->SetLocalScale({-5, 5, 5});
    EXPECT_NEAR(Seen(lit).g, plain[0].g, 0.03f);
    EXPECT_NEAR(Seen(shaded).g, plain[1].g, 0.03f);
}

TEST_F(DrawingTest, ShadowsFallAlongTheLight) {
    Ball("position: [0, 0, 2], scale: [9, 9, 0.2]", "material: materials/matte");
    Spawn("{rotation: [0, 45, 0], components: {Light: {}}}");
    const Ref<Object> caster = Ball("scale: 1.5");
    // The light runs equally along x and z, so the shadow of the ball at the origin lands about
    // 1.9 to the side on the wall's face. The camera sees that point past the ball: its line of
    // sight crosses z = 0 at x = 1.7, and the ball's radius is 0.75.
    const Vec3 behind{2, 0, 1.9f};
    const float shadowed = Seen(behind).g;
    caster->GetComponent<Model>()->SetCastsShadow(false);
    EXPECT_GT(Seen(behind).g, shadowed + 0.1f);
}

TEST_F(DrawingTest, HazeVeilsWhatLiesBeyondWhereItStartsAndNothingNearer) {
    const Ref<Sky> sky =
        Spawn("{components: {Sky: {horizon: '#ffffff', haze: 1, hazeStart: 14, hazeEnd: 40}}}")->GetComponent<Sky>();
    Ball("scale: 2", "tint: '#2040a0', material: materials/matte");
    Ball("position: [-5, 0, 30], scale: 12", "tint: '#2040a0', material: materials/matte");
    const Vec3 near{0, 0, -1};
    // The ball's near face, 30 - 6 = 24, is 34 units in front of the camera and so within the
    // haze. The other point is 9 away, short of the start at 14, and must keep its exact colour.
    const Vec3 far{-5, 0, 24};
    const Color veiled[] = {Seen(near), Seen(far)};
    sky->haze = 0;
    const Color clear[] = {Seen(near), Seen(far)};
    EXPECT_EQ(veiled[0], clear[0]);
    EXPECT_GT(veiled[1].r, clear[1].r + 0.3f);
}

TEST_F(DrawingTest, OnlyAMaterialWithAnAtlasObeysTheTextureOffset) {
    const Ref<Model> model = Ball("scale: 4", "material: materials/gummy")->GetComponent<Model>();
    // The centre of a cell in a grid of 16 by 16; the halves keep the sample off the cell's
    // border.
    const Vec2 green{7.5f / 16, 15.5f / 16};
    model->SetTextureOffset(green);
    EXPECT_GT(Seen({}).r, 0.7f);
    // The offset was set under the previous material and must still apply after the change.
    model->SetMaterial(LoadAsset<Material>("materials/palette"));
    EXPECT_LT(Seen({}).r, 0.5f);
    EXPECT_GT(Seen({}).g, 0.7f);
}

TEST_F(DrawingTest, SkinFollowsItsBonesIntoView) {
    // Far out of view by its own position, so culling has to go by the bones.
    const Ref<SkinnedModel> model = Ball("position: [100, 0, 0]")->GetComponent<SkinnedModel>();
    const SkinWeights halfAndHalf{{0, 1}, {0.5f, 0.5f}};
    model->SetSkin(std::make_shared<std::vector<SkinWeights>>(model->GetShape()->Data().vertices.size(), halfAndHalf));
    for (const float x : {2.0f, -2.0f}) {
        // Half of no shift and half of 2x moves each vertex by x. The object's own 100 plays no
        // part, as the bones place the vertices in the world.
        model->SetBones(std::array{Mat4(1), Compose({2 * x, 0, 0}, Quat(), Vec3(1))});
        EXPECT_EQ(Seen({x, 0, 0}).a, 1);
        EXPECT_EQ(Seen({-x, 0, 0}).a, 0);
    }
}

TEST_F(DrawingTest, ACameraWithATargetLeavesTheScreenAlone) {
    Ball("scale: 2", "tint: '#ff0000', material: materials/unlit");
    const Ref<Camera> other =
        Spawn("{position: [0, 0, -10], components: {Camera: {depth: 1}}}")->GetComponent<Camera>();
    other->SetTarget(std::make_shared<RenderTexture>(glm::ivec2(Side)));
    // Without layers the main camera draws nothing, so red on the screen could only have come from
    // the other camera.
    camera->layers = {};
    World::Draw();
    EXPECT_EQ(PixelAt(Window::Capture(), {}).r, 0);
    // The centre pixel, at four bytes a pixel; its first byte is red.
    EXPECT_EQ(other->Target()->ReadPixels()[(Side / 2 * Side + Side / 2) * 4], 255);
}

TEST_F(DrawingTest, PicturesOfOneSizeEachSeeTheirOwnNearestThing) {
    Ball("scale: 2", "tint: '#ff0000', material: materials/unlit");
    Ball("position: [0, 0, 3], scale: 2", "tint: '#0000ff', material: materials/unlit");
    const Ref<Camera> behind = Spawn("{position: [0, 0, 13], rotation: [0, 180, 0], components: {Camera: {depth: 1}}}")
                                   ->GetComponent<Camera>();
    behind->SetTarget(std::make_shared<RenderTexture>(glm::ivec2(Side)));
    // The second round starts from whatever the first left in the buffers, so colour or depth
    // carried over between the equally large pictures would show.
    for (int picture = 0; picture < 2; ++picture) {
        World::Draw();
        const Color front = PixelAt(Window::Capture(), {});
        EXPECT_EQ(front.r, 1);
        EXPECT_EQ(front.b, 0);
        const std::vector<uint8_t> back = behind->Target()->ReadPixels();
        EXPECT_EQ(back[(Side / 2 * Side + Side / 2) * 4], 0);
        EXPECT_EQ(back[(Side / 2 * Side + Side / 2) * 4 + 2], 255);
    }
}

TEST_F(DrawingTest, ACameraPictureTooLargeForTheProcessorsSamplesGetsOne) {
    Ball("scale: 3", "tint: '#ff0000', material: materials/unlit");
    const auto softEdgePixels = [&](int side) {
        camera->SetTarget(std::make_shared<RenderTexture>(glm::ivec2(side)));
        World::Draw();
        const std::vector<uint8_t> pixels = camera->Target()->ReadPixels();
        int soft = 0;
        // Over a transparent background an opaque ball gets partial alpha only at its edge, where
        // some of a pixel's samples are covered. With one sample a pixel is either 0 or 255.
        for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) soft += pixels[alpha] > 0 && pixels[alpha] < 255;
        return soft;
    };
    EXPECT_GT(softEdgePixels(Side), 0);
    EXPECT_EQ(softEdgePixels(1600), 0);
}

TEST_F(DrawingTest, ATrailMarksTheWayAndFadesFromIt) {
    const Ref<Object> shot = Spawn("{position: [-2, 0, 0], components: {Trail: {width: 0.5, time: 0.5}}}");
    // Gives the trail its first point before the jump, so that the ribbon spans from -2 to 2
    // across the origin.
    RunFrames();
    shot->SetPosition({2, 0, 0});
    RunFrames();
    EXPECT_GT(Seen({}).a, 0.9f);
    RunSeconds(0.6f);
    EXPECT_EQ(Seen({}).a, 0);
}

TEST_F(DrawingTest, DebugLinesStayForTheirTime) {
    const auto brightness = [] {
        World::Draw();
        const ImageData image = Window::Capture();
        int sum = 0;
        for (size_t i = 0; i < image.pixels.size(); i += 4) sum += image.pixels[i];
        return sum;
    };
    Gizmos::SetEnabled(true);
    DebugDraw::Line({-2, -1, 0}, {2, 1.3f, 0}, Color::Red, 1);
    // The line is to last 1 s: still there at 0.9, gone at 1.1.
    RunSeconds(0.9f);
    EXPECT_GT(brightness(), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(brightness(), 0);
}

}  // namespace
}  // namespace Brennik
