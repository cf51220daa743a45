/*
 * The workbench writes a chosen shading and texture set straight into one material, so whatever
 * draws with that material shows the choice. It saves the material's values on creation and writes
 * them back on destruction. In between, two toolbars pick the indices, and the choice is applied
 * again on each GUI pass. A separate component circles its object about a target.
 */
#include "devtools/workbenches/workbench.h"
#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "modes/backdrop_picker.h"
#include "modes/skillshot/missions/mission_level.h"
#include "modes/skillshot/skeet_camera.h"

namespace Brennik::Tolvik {

/// Compares two shadings and two sets of textures on one material, and leaves it as it was.
class WorkbenchMatCaps final : public AbstractWorkbench {
public:
    void OnCreate() override {
        // Has to come before the first ApplySelection, which overwrites these three values.
        sourceShader = material->shading;
        sourceColorTexture = material->colors;
        sourceMatcapTexture = material->matcap;
        ApplySelection();
    }

    void OnDestroy() override {
        material->shading = sourceShader;
        material->colors = sourceColorTexture;
        material->matcap = sourceMatcapTexture;
    }

    Routine Setup() override {
        Scenes::Find<BackdropPicker>()->SetActiveBackdrop(ArenaEnvironmentMode::Infinite);
        const Ref<SkeetCamera> camera = Scenes::Find<SkeetCamera>();
        // A scene without this camera is done here, and needs neither the mission level nor the
        // spawn point.
        if (!camera) co_return;
        camera->SetActiveCamera(SkeetCameraAngle::Gameplay);
        camera->AddTargets(SkeetCameraAngle::Gameplay, Scenes::Find<MissionLevel>()->GetCameraTargets());
        camera->AddTarget(SkeetCameraAngle::Gameplay, {mockSpawnPoint});
    }

    std::vector<WorkbenchAction> Actions() override { return {}; }

private:
    void OnGUIWorkbench() override {
        // Sized from the screen: at 1000 by 500, a row is 300 wide and 30 high.
        const Gui::Style row{.width = 0.3f * Screen::Size().x, .height = 0.06f * Screen::Size().y};
        shaderIndex = Gui::Toolbar(shaderIndex, {"Before Fix", "After Fix"}, row);
        textureIndex = Gui::Toolbar(textureIndex, {"Debug Textures", "Game Textures"}, row);
        ApplySelection();
    }

    // One index picks the shading, the other picks colours and matcap together, so the two
    // textures of a set stay paired.
    void ApplySelection() {
        material->shading = shaders[shaderIndex];
        material->colors = colorTextures[textureIndex];
        material->matcap = matcapTextures[textureIndex];
    }

    Ref<Object> mockSpawnPoint;  // for a scene with the skill-shot camera
    Ref<Material> material;
    std::array<Shading, 2> shaders{};
    std::array<Ref<Texture>, 2> colorTextures;
    std::array<Ref<Texture>, 2> matcapTextures;

    // Both run from 0 to 1, as each toolbar has two labels and each array two entries.
    int shaderIndex = 0;
    int textureIndex = 0;
    Shading sourceShader{};
    Ref<Texture> sourceColorTexture;
    Ref<Texture> sourceMatcapTexture;

    REFLECT(WorkbenchMatCaps, AbstractWorkbench, mockSpawnPoint, material, shaders, colorTextures, matcapTextures)
};

/// Circles its object about the upright axis through a target.
class MoveAroundTarget final : public Component {
    void OnUpdate() override {
        // Scaled by the frame's time, so the pace does not hang on the frame rate: 45 degrees a
        // second over 0.02 seconds is 0.9 degrees.
        const Quat turn = glm::angleAxis(glm::radians(speed * Time::Delta()), Axis::Up);
        const Vec3 center = target->Position();
        // The same turn goes to the offset and to the rotation, so the object keeps its distance,
        // its height and the side it shows the target.
        object->SetPose(center + turn * (object->Position() - center), turn * object->Rotation());
    }

    Ref<Object> target;
    float speed = 45;  // degrees a second

    REFLECT(MoveAroundTarget, Component, target, speed)
};

REGISTER(WorkbenchMatCaps)
REGISTER(MoveAroundTarget)

}  // namespace Brennik::Tolvik
