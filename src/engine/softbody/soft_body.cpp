#include "engine/softbody/soft_body.h"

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

namespace {

std::vector<Ref<SoftBody>> bodies;

void ForEachBody(void (SoftBody::*work)()) {
    std::erase(bodies, nullptr);
    // By index: whoever hears of a contact may make another body.
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (const Ref<SoftBody> body = bodies[i]) Log::Guarded("SoftBody", [&] { (body.Get()->*work)(); });
    }
}

const PhaseHook stepHook{Phase::SoftBodies, [] { ForEachBody(&SoftBody::Step); }};
// After everything that may move a resting body, and before cameras ask for its bounds.
const PhaseHook skinHook{Phase::Cameras, [] { ForEachBody(&SoftBody::Skin); }};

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

}  // namespace Brennik::Engine
