#include "devtools/dumps/dump_table.h"
#include "engine/core/log.h"
#include "engine/render/environment.h"
#include "engine/render/mesh.h"
#include "engine/render/skinned_model.h"
#include "engine/softbody/soft_body.h"
#include "platform/quality/quality_settings.h"

namespace Brennik::Tolvik {

namespace {

/// Logs how the soft body on its object is built. Keep it off the game's templates: every copy would log.
class SoftbodyParser final : public Component {
    void OnStart() override {
        const Ref<SoftBody> softbody = GetComponent<SoftBody>();
        if (!softbody) return;
        DumpTable table;
        table.AddRecord({{"name", object->Root()->Name()},
                         {"particleCount", softbody->ParticleCount()},
                         {"collisionMaterial", fmt::format("friction {}", softbody->Settings().friction)},
                         {"selfCollisions", false},
                         {"inputMesh", GetComponent<SkinnedModel>()->GetShape()->ContentPath()},
                         {"particleRadius", softbody->Solver().Radius()},
                         {"softClusterRadius", softbody->ClusterRadius()}});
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
        solver.AddRecord({{"name", object->Root()->Name()},
                          {"maxParticles", softbody->ParticleCount()},
                          {"substeps", settings.substeps},
                          {"simulateWhenInvisible", true},
                          {"simulateInLocalSpace", false},
                          {"interpolation", softbody->Interpolates() ? "Interpolate" : "None"},
                          {"gravity", settings.gravity},
                          {"damping", settings.damping}});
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
            table.AddRecord({{"name", levels.All()[level].name},
                             {"antiAliasing", settings.samples},
                             {"shadows", settings.shadows},
                             {"shadowResolution", ShadowResolutionOf(settings.shadows)}});
        }
        Log::Info("{}", table.Text());
    }
};

}  // namespace

REGISTER(SoftbodyParser)
REGISTER(SolverParser)
REGISTER(QualityParser)

}  // namespace Brennik::Tolvik
