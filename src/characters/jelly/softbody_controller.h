#pragma once

#include <map>
#include <optional>
#include <span>

#include "characters/jelly/jelly_particle_magnet.h"
#include "characters/jelly/particle_data.h"

namespace Brennik::Tolvik {

/// Where a body stands and where to aim at it, read from the particles of its feet and head.
struct SoftbodyPositioning {
    Vec3 Stance() const { return (LeftFoot->Position() + RightFoot->Position()) / 2.0f + groundOffset; }
    Vec3 Aim() const { return (LeftFoot->Position() + RightFoot->Position() + Head->Position()) / 3.0f; }
    Vec3 InitialStance() const {
        return (LeftFoot->InitialLocalTargetPosition() + RightFoot->InitialLocalTargetPosition()) / 2.0f + groundOffset;
    }
    float Height() const { return Head->InitialLocalTargetPosition().y; }

    Ref<JellyParticleMagnet> LeftFoot;
    Ref<JellyParticleMagnet> RightFoot;
    Ref<JellyParticleMagnet> Head;
    Vec3 groundOffset;
};

/// Sets up a character's soft body and all that depends on it, then pins, releases, resets and stands it up.
class SoftbodyController : public Component {
public:
    void OnValidate() override;
    void OnCreate() override;
    void OnStart() override { Start(SetUp()); }

    bool IsInitialized() const { return positioning.has_value(); }
    /// Whether the body simulates.
    bool IsEnabled() const;
    Ref<SoftBody> Actor() const { return softbody; }
    const ParticleData& GetParticleData() const { return particleData; }
    Ref<Object> LookTransform() const { return object; }
    const std::optional<SoftbodyPositioning>& Positioning() const { return positioning; }
    Vec3 AimPosition() const { return positioning ? positioning->Aim() : Vec3(); }
    /// The point under the body where the root belongs. Throws before the set-up has finished.
    Vec3 StancePosition() const { return positioning.value().Stance(); }

    /// None when the body has no such magnet; the commands below then do nothing.
    Ref<JellyParticleMagnet> GetMagnet(ParticleCategory location) const;
    /// As of the last `PinStatus`.
    int PinnedMagnets() const { return pinnedMagnets; }
    void PinStatus(ParticleCategory category, bool forceState);
    void PinStatus(std::span<const ParticleCategory> locations, bool forceState);
    void TogglePinStatus(ParticleCategory category);
    void PinOffset(ParticleCategory location, Vec3 offset);
    void PinOffset(std::span<const ParticleCategory> locations, Vec3 offset);
    /// The magnets of a standing body, each in its place.
    void ResetMagnets();

    /// Puts the body at rest, in its first form, where the root now is.
    void ResetBody();
    void DisableSimulation();
    void EnableSimulation();
    /// Eases head, feet and weapon shoulder from where they lie to a stand on ground of this height.
    void StandUp(float position, float duration);
    bool IsStandingUp() const { return standupRoutine.IsRunning(); }

private:
    Routine SetUp();
    Routine StandUpSequence(float positionY, float duration);

    Ref<SoftBody> softbody;
    Vec3 groundOffset;
    Curve standupCurve = Curve::EaseInOut(0, 0, 1, 1);

    ParticleData particleData;
    std::map<ParticleCategory, Ref<JellyParticleMagnet>> magnetsLookup;
    std::optional<SoftbodyPositioning> positioning;
    int pinnedMagnets = 0;
    RoutineHandle standupRoutine;

    REFLECT(SoftbodyController, Component, softbody, groundOffset, standupCurve)
};

}  // namespace Brennik::Tolvik
