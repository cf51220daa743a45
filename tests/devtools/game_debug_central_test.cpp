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
        RunFrames();
        Input::Feed::KeyUp(Key::D);
        RunSeconds(0.5f);
    }

    /// False when there is no such button.
    static bool Tap(const std::string& text) {
        const std::vector<Probe::Button> buttons = Probe::Take().buttons;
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
    EXPECT_FALSE(Tap("Shadow"));
    PressD();

    const Ref<Light> light = Spawn("components: {Light: {}}")->GetComponent<Light>();
    PressD();
    ASSERT_TRUE(Tap("Shadow") && Tap("Hard") && Tap("Very High"));
    EXPECT_EQ(light->shadows, ShadowQuality::Hard);
    EXPECT_EQ(light->shadowResolution, ShadowResolution::VeryHigh);

    Destroy(light->Owner());
    EXPECT_TRUE(Tap("Soft"));
}

TEST_F(DeveloperTools, DumpsAreTablesWithATabAfterEveryCell) {
    Scenes::Load("Dumps");
    RunSeconds(0.5f);
    EXPECT_TRUE(
        HasLogged("\tparticleCollision\tparticleFriction\tcollision\tfriction\tshapeMatching\t\nEnabled\tFalse\t"));
    EXPECT_TRUE(HasLogged("\t(0.0, -9.8, 0.0)\t"));
    EXPECT_TRUE(HasLogged("shadowResolution\t\nLow\t1\tOff\t"));
    EXPECT_TRUE(HasLogged("\t\nUltra\t4\tSoft\tHigh\t"));
}

}  // namespace
}  // namespace Brennik::Tolvik
