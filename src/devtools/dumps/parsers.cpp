#include "devtools/dumps/dump_table.h"
#include "engine/core/log.h"
#include "engine/render/environment.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_model.h"
#include "engine/scene/scene.h"
#include "engine/softbody/soft_body.h"
#include "platform/quality/quality_settings.h"

namespace Brennik::Tolvik {

namespace {

// Where our soft bodies and renderer have no such setting, a column holds the value that the setting would have
// left things as they are here, so that the tables line up with those of other builds.
constexpr float particleOverlap = 0.5f;
constexpr float shapeSmoothing = 0.5f;
constexpr float anisotropyNeighborhood = 1.8f;
constexpr float maxAnisotropy = 3;  // particles are drawn as the skin, never as stretched blobs
constexpr float shockPropagation = 0;
constexpr float sleepThreshold = 0.001f;

/// Logs how the soft body on its object is built. Keep it off the game's templates: every copy would log.
class SoftbodyParser final : public Component {
    void OnStart() override {
        const Ref<SoftBody> softbody = GetComponent<SoftBody>();
        if (!softbody) return;
        const Ref<SkinnedModel> model = GetComponent<SkinnedModel>();
        DumpTable table;
        table.AddRecord({{"name", object->Root()->Name()},
                         {"particleCount", softbody->ParticleCount()},
                         {"collisionMaterial", fmt::format("friction {}", softbody->Settings().friction)},
                         {"selfCollisions", false},
                         {"inputMesh", model && model->GetShape() ? model->GetShape()->ContentPath() : ""},
                         {"particleRadius", softbody->Solver().Radius()},
                         {"particleOverlap", particleOverlap},
                         {"shapeSmoothing", shapeSmoothing},
                         {"anisotropyNeighborhood", anisotropyNeighborhood},
                         {"maxAnisotropy", maxAnisotropy},
                         {"softClusterRadius", softbody->ClusterRadius()},
                         {"oneSided", false}});
        Log::Info("{}", table.Text());
    }
};

/// Logs how the soft body on its object is simulated.
class SolverParser final : public Component {
    void OnStart() override {
        const Ref<SoftBody> softbody = GetComponent<SoftBody>();
        if (!softbody) return;
        const SolverSettings& settings = softbody->Settings();
        DumpTable solver;
        // One solver to a body: its particles are all that it can hold, it steps with the fixed step in world
        // space, and nothing stops it from stepping out of sight.
        solver.AddRecord({{"name", object->Root()->Name()},
                          {"maxParticles", softbody->ParticleCount()},
                          {"substeps", unsigned(settings.substeps)},
                          {"simulateWhenInvisible", true},
                          {"simulateInLocalSpace", false},
                          {"updateMode", "FixedUpdate"},
                          {"mode", "Mode3D"},
                          {"interpolation", softbody->Interpolates() ? "Interpolate" : "None"},
                          {"gravity", settings.gravity},
                          {"damping", settings.damping},
                          {"shockPropagation", shockPropagation},
                          {"maxAnisotropy", maxAnisotropy},
                          {"sleepThreshold", sleepThreshold}});
        Log::Info("{}", solver.Text());

        // Particles never meet each other, and every other constraint gets one pass in each substep.
        DumpTable constraints;
        constraints.AddLine({"", "particleCollision", "particleFriction", "collision", "friction", "shapeMatching"});
        constraints.AddLine({"Enabled", false, false, true, settings.friction > 0, true});
        constraints.AddLine({"Evaluation", "", "", "Sequential", "Sequential", "Parallel"});
        constraints.AddLine({"Iterations", 0, 0, 1, 1, 1});
        constraints.AddLine({"Rekaxation", 0, 0, 1, 1, settings.elasticity.stiffness});
        Log::Info("{}", constraints.Text());
    }
};

/// Goes through the quality levels, logs what the renderer does on each, and stays on the last.
class QualityParser final : public Component {
    void OnStart() override { Start(DumpSequence()); }

    static Routine DumpSequence() {
        Quality::QualityLevels& levels = Quality::QualityLevels::Get();
        DumpTable table;
        for (int level = 0; level < int(levels.All().size()); ++level) {
            levels.SetCurrent(level);
            for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
            const RenderSettings& settings = RenderSettings::Current();
            const Ref<Light> light = Scenes::Find<Light>();
            const ShadowResolution resolution = !light || light->shadowResolution == ShadowResolution::FromQuality
                                                    ? ShadowResolutionOf(settings.shadows)
                                                    : light->shadowResolution;
            // One sun lights a picture; textures are filtered once, at full size and with every mipmap; there are
            // no reflection probes, soft particles, shadow masks, cascades, levels of detail or uploads in the
            // background; a skin follows up to four bones; the picture waits for the screen's refresh.
            table.AddRecord({{"name", levels.All()[level].name},
                             {"pixelLightCount", 1},
                             {"masterTextureLimit", 0},
                             {"anisotropicFiltering", "Disable"},
                             {"antiAliasing", settings.samples},
                             {"softParticles", false},
                             {"realtimeReflectionProbes", false},
                             {"billboardsFaceCameraPosition", false},
                             {"resolutionScalingFixedDPIFactor", 1.0f},
                             {"streamingMipmapsActive", false},
                             {"shadowmaskMode", "Shadowmask"},
                             {"shadows", settings.shadows},
                             {"shadowResolution", resolution},
                             {"shadowProjection", "StableFit"},
                             {"shadowDistance", light ? light->shadowRadius : 0.0f},
                             {"shadowNearPlaneOffset", light ? light->shadowNearPlane : 0.0f},
                             {"shadowCascades", 1},
                             {"skinWeights", "FourBones"},
                             {"vSyncCount", 1},
                             {"lodBias", 1.0f},
                             {"maximumLODLevel", 0},
                             {"particleRaycastBudget", 4},
                             {"asyncUploadTimeSlice", 2},
                             {"asyncUploadBufferSize", 16},
                             {"asyncUploadPersistentBuffer", true}});
        }
        Log::Info("{}", table.Text());
    }
};

}  // namespace

REGISTER(SoftbodyParser)
REGISTER(SolverParser)
REGISTER(QualityParser)

}  // namespace Brennik::Tolvik
