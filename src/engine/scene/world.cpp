/*
 * Runs a frame as a fixed sequence in which the modules' phase hooks alternate with component
 * hooks and routines. Modules add plain functions to a list for each phase, and `Step` works
 * through those lists. `Reset` tears the world down and runs its own phase on the way.
 */
#include "engine/scene/world.h"

#include "engine/scene/lifecycle.h"

namespace Brennik::Engine {
namespace {

std::vector<void (*)()>& HooksOf(Phase phase) {
    // `Reset` has to stay the last phase, since its value sizes the array.
    static std::array<std::vector<void (*)()>, size_t(Phase::Reset) + 1> hooks;
    return hooks[size_t(phase)];
}

void Run(std::initializer_list<Phase> phases) {
    for (const Phase phase : phases) {
        // Hooks of one phase run in the order they registered, which across `.cpp` files isn't
        // fixed, so none may count on another of its phase.
        for (const auto hook : HooksOf(phase)) Log::Guarded("the engine", hook);
    }
}

}  // namespace

PhaseHook::PhaseHook(Phase phase, void (*run)()) { HooksOf(phase).push_back(run); }

void World::Step(bool draw) {
    Time::BeginFrame(Time::FrameStep);
    Run({Phase::Input});
    Lifecycle::StartPending();
    // The body may run several times in a frame or not at all.
    while (Time::NextFixedStep()) {
        Lifecycle::Run(FixedUpdateHook);
        Run({Phase::Physics, Phase::SoftBodies, Phase::Contacts});
        Routines::ResumeAfterFixedStep();
    }
    Run({Phase::Interpolation, Phase::Interface});
    Lifecycle::Run(UpdateHook);
    Routines::ResumeAfterUpdate();
    Run({Phase::Tweens, Phase::Animation});
    Lifecycle::Run(LateUpdateHook);
    Lifecycle::DestroyDue();
    Run({Phase::Cameras, Phase::Particles, Phase::Layout, Phase::Audio, Phase::Gui});
    if (draw) Draw();
    Routines::ResumeAtEndOfFrame();
    // Takes what was marked since the call above, by routines at the end of the frame for
    // instance.
    Lifecycle::DestroyDue();
    Scenes::ApplyPendingChanges();
}

void World::Draw() { Run({Phase::DrawScene, Phase::DrawCanvas, Phase::DrawGui}); }

void World::RunGuiHooks() { Lifecycle::Run(GuiHook); }

void World::RunGizmoHooks(Ref<Object> selected) {
    for (const Ref<Component>& component : Scenes::FindAll<Component>()) {
        Lifecycle::Call(*component, &Component::OnGizmos, "OnGizmos");
        if (selected && component->Owner()->IsChildOf(selected)) {
            Lifecycle::Call(*component, &Component::OnGizmosSelected, "OnGizmosSelected");
        }
    }
}

void World::Reset() {
    // Objects go before the templates and assets that they may still refer to.
    Scenes::UnloadAll();
    ForgetTemplates();
    ForgetAssets();
    Run({Phase::Reset});
    ForgetFiles();
    Time::Reset();
}

}  // namespace Brennik::Engine
