#include "engine/softbody/soft_body.h"

#include "engine/core/workers.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/skinned_model.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {

REGISTER(SoftBody)

/// What all soft bodies of one shape and build share; working it out takes some milliseconds.
struct SoftBody::Blueprint {
    Ref<Mesh> shape;
    float clusterRadius = 0;
    std::vector<Seam> seams;

    LatticeData lattice;
    std::vector<std::vector<int>> clusters;
    std::shared_ptr<const std::vector<SkinWeights>> skin;
};

/// A step or a pose worked out beside the other bodies', and what it started from.
struct SoftBody::Ahead {
    explicit Ahead(const ParticleSolver& solver) : solver(solver) {}

    bool isReady = false;
    bool hasFailed = false;
    unsigned changes = 0;  // of the body's solver
    // For a step:
    ParticleSolver solver;  // the body's own after the step
    SolverSettings settings;
    float dt = 0;
    Bounds reach;
    LayerMask layers;
    // For a pose:
    float blend = 0;
};

namespace {

std::vector<Ref<SoftBody>> bodies;

// Everything that asks or tells the scene stays on this thread, in the bodies' order: queries, pushes and the
// events. Only the solvers' own work goes to the workers.
void ForEachBody(bool (SoftBody::*prepare)(), void (SoftBody::*work)(), bool (SoftBody::*take)(),
                 void (SoftBody::*plain)()) {
    std::erase(bodies, nullptr);
    static std::vector<SoftBody*> ready;
    ready.clear();
    const bool isShared = Workers::Count() > 1 && std::ranges::count_if(bodies, [](const Ref<SoftBody>& body) {
                                                      return body->IsActiveAndEnabled();
                                                  }) > 1;
    for (const Ref<SoftBody>& body : bodies) {
        if (!isShared) break;
        Log::Guarded("SoftBody", [&] {
            if ((body.Get()->*prepare)()) ready.push_back(body.Get());
        });
    }
    Workers::ForEach(static_cast<int>(ready.size()), [&](int i) { (ready[i]->*work)(); });
    // By index: whoever hears of a contact may make another body.
    const size_t prepared = bodies.size();
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (const Ref<SoftBody> body = bodies[i]) {
            Log::Guarded("SoftBody", [&] {
                if (i >= prepared || !(body.Get()->*take)()) (body.Get()->*plain)();
            });
        }
    }
}

const PhaseHook stepHook{Phase::SoftBodies, &SoftBody::StepAll};
// After everything that may move a resting body, and before cameras ask for its bounds.
const PhaseHook skinHook{Phase::Cameras, &SoftBody::SkinAll};

/// Whatever holds a body by a landmark should find a particle exactly there, or it pulls the body askew.
void PutParticlesOnLandmarks(LatticeData& lattice) {
    for (const auto& [name, landmark] : lattice.landmarks) {
        *std::ranges::min_element(lattice.points, {}, [&](Vec3 point) { return SquaredLength(point - landmark); }) =
            landmark;
    }
}

}  // namespace

std::shared_ptr<const SoftBody::Blueprint> SoftBody::FindBlueprint(Ref<Mesh> shape) const {
    static std::vector<std::shared_ptr<const Blueprint>> known;
    std::erase_if(known, [](const auto& other) { return !other->shape; });
    for (const auto& other : known) {
        if (other->shape == shape && other->clusterRadius == clusterRadius && other->seams == seams) return other;
    }

    LatticeData lattice = LatticeData::FromBytes(Content::ReadBytes("shapes/" + shape->ContentPath() + ".lattice"));
    const ClusterLayout layout(lattice, clusterRadius, seams);
    auto skin = std::make_shared<const std::vector<SkinWeights>>(layout.Skin(shape->Data()));
    PutParticlesOnLandmarks(lattice);
    return known.emplace_back(
        new Blueprint{shape, clusterRadius, seams, std::move(lattice), layout.Clusters(), std::move(skin)});
}

SoftBody::~SoftBody() = default;

void SoftBody::StepAll() {
    ForEachBody(&SoftBody::PrepareStep, &SoftBody::StepAhead, &SoftBody::TakeStepAhead, &SoftBody::Step);
}

void SoftBody::SkinAll() {
    ForEachBody(&SoftBody::PreparePose, &SoftBody::PoseAhead, &SoftBody::TakePoseAhead, &SoftBody::Skin);
}

void SoftBody::OnCreate() {
    model = GetComponent<SkinnedModel>();
    blueprint = FindBlueprint(model->GetShape());
    const LatticeData& lattice = blueprint->lattice;
    solver = std::make_unique<ParticleSolver>(lattice.points, blueprint->clusters, lattice.spacing / 2);
    bones.resize(solver->ClusterCount());
    model->SetSkin(blueprint->skin);
    bodies.emplace_back(this);
}

void SoftBody::SetFigure(Ref<Mesh> figure) {
    const auto other = FindBlueprint(figure);
    if (other->lattice.points != blueprint->lattice.points || other->clusters != blueprint->clusters) {
        throw ContentError(fmt::format("the figure {} has another lattice", figure->ContentPath()));
    }
    blueprint = other;
    model->SetShape(figure);
    model->SetSkin(blueprint->skin);
}

const LatticeData& SoftBody::GetLattice() const { return blueprint->lattice; }

Vec3 SoftBody::ParticlePosition(int particle) const {
    return IsActiveAndEnabled() ? solver->Position(particle) : object->ToWorld(solver->RestPoint(particle));
}

Vec3 SoftBody::DrawnPosition(int particle) const {
    return IsActiveAndEnabled() ? solver->Position(particle, Blend()) : ParticlePosition(particle);
}

void SoftBody::Step() {
    if (!IsActiveAndEnabled()) return;
    const float dt = Time::FixedDelta();
    Physics::CollidersIn(solver->Reach(dt, settings), Physics::LayersHitBy(object->GetLayer()), nearBy);
    solver->Step(dt, settings, nearBy);
    ApplyContacts();
}

bool SoftBody::PrepareStep() {
    if (!IsActiveAndEnabled()) return false;
    if (!ahead) ahead = std::make_unique<Ahead>(*solver);
    ahead->dt = Time::FixedDelta();
    ahead->settings = settings;
    ahead->reach = solver->Reach(ahead->dt, settings);
    ahead->layers = Physics::LayersHitBy(object->GetLayer());
    Physics::CollidersIn(ahead->reach, ahead->layers, nearBy);
    ahead->changes = solver->Changes();
    ahead->hasFailed = false;
    ahead->isReady = true;
    return true;
}

void SoftBody::StepAhead() {
    try {
        ahead->solver = *solver;
        ahead->solver.Step(ahead->dt, ahead->settings, nearBy);
    } catch (...) {
        ahead->hasFailed = true;  // and the plain step will tell
    }
}

bool SoftBody::TakeStepAhead() {
    if (!ahead || !std::exchange(ahead->isReady, false) || ahead->hasFailed || !IsActiveAndEnabled()) return false;
    // The bodies before this one have had their contacts heard, and whoever heard may have changed this one, or the
    // colliders near it.
    if (solver->Changes() != ahead->changes || settings != ahead->settings ||
        Physics::LayersHitBy(object->GetLayer()) != ahead->layers) {
        return false;
    }
    static std::vector<ColliderGeometry> now;
    Physics::CollidersIn(ahead->reach, ahead->layers, now);
    if (now != nearBy) return false;
    std::swap(*solver, ahead->solver);
    ApplyContacts();
    return true;
}

void SoftBody::ApplyContacts() {
    for (const ParticleContact& contact : solver->Contacts()) {
        if (contact.shove == 0) continue;
        contact.other->Body()->AddForceAt(-contact.normal * contact.shove, contact.point, Push::Impulse);
    }
    Touched(solver->Contacts());
}

void SoftBody::Skin() {
    if (!object->IsActive()) return;
    if (IsEnabled()) {
        solver->PoseClusters(Blend(), bones);
    } else {
        std::ranges::fill(bones, object->Matrix());
    }
    model->SetBones(bones);
    Skinned();
}

bool SoftBody::PreparePose() {
    if (!IsActiveAndEnabled()) return false;
    if (!ahead) ahead = std::make_unique<Ahead>(*solver);
    ahead->blend = Blend();
    ahead->changes = solver->Changes();
    ahead->isReady = true;
    return true;
}

void SoftBody::PoseAhead() { solver->PoseClusters(ahead->blend, bones); }

bool SoftBody::TakePoseAhead() {
    if (!ahead || !std::exchange(ahead->isReady, false) || !IsActiveAndEnabled()) return false;
    if (solver->Changes() != ahead->changes || Blend() != ahead->blend) return false;
    model->SetBones(bones);
    Skinned();
    return true;
}

}  // namespace Brennik::Engine
