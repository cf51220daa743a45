#include "engine/softbody/soft_body.h"

#include <atomic>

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

/// A step or a pose worked out beside the other bodies, and what it started from.
struct SoftBody::Ahead {
    explicit Ahead(const ParticleSolver& solver) : solver(solver) {}

    // A step:
    bool isStepReady = false;
    bool isInPlace = false;  // on the body's own solver, as nothing can change it before its turn
    std::atomic<bool> isStepped = false;
    std::exception_ptr failure;
    unsigned stepFrom = 0;  // the solver's changes
    ParticleSolver solver;  // the body's own after the step
    SolverSettings settings;
    float dt = 0;
    Bounds reach;
    LayerMask layers;
    // A pose:
    bool isPoseReady = false;
    unsigned poseFrom = 0;
    float blend = 0;
};

namespace {

std::vector<Ref<SoftBody>> bodies;
// Whose steps the workers work out, in the bodies' order.
std::vector<SoftBody*> stepping;
// How many of them have taken their copies, after which the game may change anything but those being stepped in place.
std::atomic<int> copied = 0;
// Whose poses the workers work out from the frame's interpolation on, while the game goes on.
std::vector<SoftBody*> posing;
bool isPosing = false;

// Everything that asks or tells the scene stays on this thread, in the bodies' order: queries, pushes and the
// events. Only the solvers' own work goes to the workers. By index: whoever hears of a contact may make another body.
void TakeInTurn(bool (SoftBody::*take)(), void (SoftBody::*plain)()) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (const Ref<SoftBody> body = bodies[i]) {
            Log::Guarded("SoftBody", [&] {
                if (!(body.Get()->*take)()) (body.Get()->*plain)();
            });
        }
    }
}

const PhaseHook stepHook{Phase::SoftBodies, &SoftBody::StepAll};
const PhaseHook poseHook{Phase::Interpolation, [] {
                             if (!isPosing) SoftBody::StartPoses();
                         }};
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

SoftBody::~SoftBody() { FinishPoses(); }

void SoftBody::StepAll() {
    FinishPoses();
    std::erase(bodies, nullptr);
    stepping.clear();
    copied = 0;
    const auto active =
        std::ranges::count_if(bodies, [](const Ref<SoftBody>& body) { return body->IsActiveAndEnabled(); });
    if (Workers::Count() > 1 && active > 1) {
        bool hasMissedOne = false;  // whose plain step comes first, so that none can be stepped in place
        for (const Ref<SoftBody>& body : bodies) {
            try {
                if (body->PrepareStep(stepping.empty() && !hasMissedOne)) stepping.push_back(body.Get());
            } catch (const std::exception& exception) {
                Log::Exception(exception, "SoftBody");
                hasMissedOne = true;
            }
        }
    }
    // The workers take the first shares, and the first body, which this thread is the likelier to get, comes last:
    // it has no copy to take, and its contacts can be heard while the others are still being stepped.
    const int count = static_cast<int>(stepping.size());
    Workers::Start(count, [](int share) { stepping[stepping.size() - 1 - share]->StepAhead(); });
    while (copied.load(std::memory_order_acquire) < count) {
        if (!Workers::Help()) Workers::Pause();
    }
    TakeInTurn(&SoftBody::TakeStepAhead, &SoftBody::Step);
    Workers::Wait();
    // Should no other step follow in this frame, the poses are as good as final.
    StartPoses();
}

void SoftBody::StartPoses() {
    FinishPoses();
    std::erase(bodies, nullptr);
    posing.clear();
    if (Workers::Count() < 2) return;
    for (const Ref<SoftBody>& body : bodies) {
        if (body->PreparePose()) posing.push_back(body.Get());
    }
    isPosing = !posing.empty();
    Workers::Start(static_cast<int>(posing.size()), [](int i) { posing[i]->PoseAhead(); });
}

void SoftBody::FinishPoses() {
    if (std::exchange(isPosing, false)) Workers::Wait();
}

void SoftBody::SkinAll() {
    FinishPoses();
    std::erase(bodies, nullptr);
    TakeInTurn(&SoftBody::TakePoseAhead, &SoftBody::Skin);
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

bool SoftBody::PrepareStep(bool isFirst) {
    if (!IsActiveAndEnabled()) return false;
    if (!ahead) ahead = std::make_unique<Ahead>(*solver);
    ahead->dt = Time::FixedDelta();
    ahead->settings = settings;
    ahead->reach = solver->Reach(ahead->dt, settings);
    ahead->layers = Physics::LayersHitBy(object->GetLayer());
    Physics::CollidersIn(ahead->reach, ahead->layers, nearBy);
    ahead->stepFrom = solver->Changes();
    ahead->isInPlace = isFirst;
    ahead->isStepped = false;
    ahead->isStepReady = true;
    return true;
}

void SoftBody::StepAhead() {
    ParticleSolver* stepped = solver.get();
    try {
        if (!ahead->isInPlace) stepped = &(ahead->solver = *solver);
    } catch (...) {
        ahead->failure = std::current_exception();
    }
    copied.fetch_add(1, std::memory_order_release);
    try {
        if (!ahead->failure) stepped->Step(ahead->dt, ahead->settings, nearBy);
    } catch (...) {
        ahead->failure = std::current_exception();
    }
    ahead->isStepped.store(true, std::memory_order_release);
}

bool SoftBody::TakeStepAhead() {
    if (!ahead || !std::exchange(ahead->isStepReady, false)) return false;
    while (!ahead->isStepped.load(std::memory_order_acquire)) {
        if (!Workers::Help()) Workers::Pause();
    }
    if (ahead->isInPlace) {
        if (ahead->failure) std::rethrow_exception(std::exchange(ahead->failure, nullptr));
        ApplyContacts();
        return true;
    }
    // The bodies before this one have had their contacts heard, and whoever heard may have changed this one, or the
    // colliders near it. A failure is left to the plain step to tell.
    if (std::exchange(ahead->failure, nullptr) || !IsActiveAndEnabled() || solver->Changes() != ahead->stepFrom ||
        settings != ahead->settings || Physics::LayersHitBy(object->GetLayer()) != ahead->layers) {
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
    ahead->poseFrom = solver->Changes();
    ahead->isPoseReady = true;
    return true;
}

void SoftBody::PoseAhead() { solver->PoseClusters(ahead->blend, bones); }

bool SoftBody::TakePoseAhead() {
    if (!ahead || !std::exchange(ahead->isPoseReady, false) || !IsActiveAndEnabled()) return false;
    // Whoever heard of an earlier body's pose, or played in between, may have changed this one.
    if (solver->Changes() != ahead->poseFrom || Blend() != ahead->blend) return false;
    model->SetBones(bones);
    Skinned();
    return true;
}

}  // namespace Brennik::Engine
