#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/softbody/cluster_layout.h"
#include "engine/softbody/lattice_data.h"
#include "engine/softbody/particle_solver.h"

namespace Brennik::Engine {

class Mesh;
class SkinnedModel;

/// Turns the `SkinnedModel` on its object into jelly; its shape must be a figure, which is baked with a lattice.
/// While enabled it simulates in world space and ignores its transform. While disabled it stands in its rest form
/// wherever its transform is, and it starts from there.
class SoftBody : public Component {
public:
    /// After every step, with the contacts of that step.
    Event<std::span<const ParticleContact>> Touched;
    /// In every frame, once the model has its pose: the moment to move what rides on the skin.
    Event<> Skinned;

    /// Shows another figure on the same particles. Throws unless its lattice has the same points.
    void SetFigure(Ref<Mesh> figure);
    const LatticeData& GetLattice() const;
    /// Waits for the poses that the workers may be working out, so that the solver may be changed. Keep the reference
    /// no longer than the call.
    ParticleSolver& Solver() {
        FinishPoses();
        return *solver;
    }
    SolverSettings& Settings() { return settings; }
    float ClusterRadius() const { return clusterRadius; }
    /// Whether it is drawn between the last two steps rather than at the last.
    bool Interpolates() const { return interpolation; }
    void SetInterpolation(bool value) { interpolation = value; }

    int ParticleCount() const { return solver->Count(); }
    Vec3 ParticlePosition(int particle) const;
    Vec3 DrawnPosition(int particle) const;
    /// Back to rest, in its rest form, where its transform is.
    void Reset() { Solver().Place(object->Matrix()); }

    void OnCreate() override;
    void OnEnable() override { Reset(); }

    ~SoftBody() override;

    // The frame loop's side.
    void Step();
    void Skin();
    /// Steps all bodies, or poses them, in the order that they were made. The solvers of several bodies work side by
    /// side, and the poses are worked out while the game plays on from the frame's interpolation, but the outcome is
    /// exactly that of one body after the other in its turn: where those who hear of a body's contacts or pose, or
    /// the game meanwhile, change a later body or what stands near it, that body is worked out again in its turn.
    static void StepAll();
    static void StartPoses();
    static void SkinAll();
    /// Before anybody may change what a pose is worked out from.
    static void FinishPoses();

private:
    struct Blueprint;
    struct Ahead;

    // A step or a pose may be worked out ahead, beside those of the other bodies, and is then taken in its turn,
    // unless what it started from has changed meanwhile; else it is worked out again.
    bool PrepareStep(bool isFirst);
    void StepAhead();
    bool TakeStepAhead();
    bool PreparePose();
    void PoseAhead();
    bool TakePoseAhead();

    std::shared_ptr<const Blueprint> FindBlueprint(Ref<Mesh> shape) const;
    float Blend() const { return interpolation ? Time::FixedFraction() : 1; }
    /// Pushes what the particles shoved, and tells of the contacts.
    void ApplyContacts();

    SolverSettings settings;
    float clusterRadius = 2.6f;  // in lattice cells; smaller clusters bend more tightly
    std::vector<Seam> seams;
    bool interpolation = true;

    Ref<SkinnedModel> model;
    std::shared_ptr<const Blueprint> blueprint;
    std::unique_ptr<ParticleSolver> solver;
    std::vector<ColliderGeometry> nearBy;
    std::vector<Mat4> bones;
    std::unique_ptr<Ahead> ahead;

    REFLECT(SoftBody, Component, settings, clusterRadius, seams, interpolation)
};

}  // namespace Brennik::Engine
