#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles/emitter.h"
#include "engine/render/renderer.h"
#include "engine/render/stamps.h"

namespace Brennik::Engine {

/// Which way a particle is turned. `Emitter` lies in its object's plane of x and y; `Tumble` spins about any axis.
ENUMERATION(ParticleFacing, Camera, Velocity, Emitter, Tumble)

/// Emits, moves and draws particles: flat stamps, or small shapes. The object's scale scales the whole effect.
class ParticleSystem : public Renderer {
public:
    struct Burst {
        float time = 0;
        int count = 0;

        REFLECT_RECORD(time, count)
    };

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;

    // These four take in the systems on and below its object.
    /// Starts from the beginning and keeps the particles that live. A running loop just goes on.
    void Play();
    /// Emits no more; those that live run out.
    void Stop();
    void Clear();
    bool IsAlive() const;

    /// Whether this system is emitting or has particles.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    bool IsLooping() const { return looping; }
    /// Just after `Play`, the opening burst counts too, although it is born at the end of the frame.
    int ParticleCount() const;
    void Emit(int count);
    /// Lets time pass for this system; the frame loop does so by itself.
    void Simulate(float seconds);

    std::optional<Bounds> WorldBounds() const override;
    void Submit(DrawList& list) const override;

    // When
    bool playOnEnable = false;
    bool looping = false;
    bool prewarm = false;  // a loop starts as if it had long been running
    bool realTime = false;
    float delay = 0;
    float duration = 1;
    int burst = 0;  // at the start of each round
    std::vector<Burst> bursts;
    float rate = 0;         // a second
    float ratePerUnit = 0;  // for each unit that the object moves
    int maxParticles = 500;

    // Birth
    Emitter emitter;
    Spread lifetime{1, 1};
    Spread speed{1, 1};
    Spread size{0.2f, 0.2f};
    Spread rotation;            // degrees
    Spread spin;                // degrees a second
    std::vector<Color> colors;  // each particle takes one

    // Life
    bool localSpace = false;  // particles move with the object
    float gravity = 0;        // units a second squared, downwards
    Vec3 force{0};
    float drag = 0;              // the rate at which speed dies away, a second
    float flutter = 0;           // the speed of a swaying drift
    std::optional<float> floor;  // a height to bounce on
    float bounce = 0.4f;
    Curve sizeOverLife = Curve::Constant(1);
    Gradient colorOverLife;

    // Look
    Stamp stamp = Stamp::Disc;
    Ref<Texture> texture;  // in place of the stamp
    Ref<Mesh> shape;       // in place of both; `size` scales it
    Ref<Material> material;
    ParticleFacing facing = ParticleFacing::Camera;
    float stretch = 0;  // facing its velocity, it grows longer by the way of so many seconds
    bool additive = false;
    bool onTop = false;
    int order = 0;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Vec3 axis;
        Color color;
        float size;
        float rotation;
        float spin;
        float lifetime;
        float age = 0;
    };
    /// A particle as it shows in the world.
    struct Appearance {
        Vec3 position;
        Vec3 velocity;
        float size;
        Color color;
    };

    void Begin();
    void EmitDue(float seconds);
    int BurstsBetween(float from, float to) const;
    void Spawn(Vec3 offset);
    void Move(Particle& particle, float seconds, float scale) const;
    float Scale() const;
    Appearance AppearanceOf(const Particle& particle, float scale) const;
    /// Its width, length and depth as vectors.
    Mat3 AxesOf(const Particle& particle, const Appearance& look, const DrawList& list) const;

    std::vector<Particle> particles;
    RandomStream random;
    bool emitting = false;
    float clock = 0;  // within the round; below 0 during the delay
    float owed = 0;   // the fraction of a particle that the rates have run up
    std::optional<Vec3> lastPosition;

    REFLECT(ParticleSystem, Renderer, playOnEnable, looping, prewarm, realTime, delay, duration, burst, bursts, rate,
            ratePerUnit, maxParticles, emitter, lifetime, speed, size, rotation, spin, colors, localSpace, gravity,
            force, drag, flutter, floor, bounce, sizeOverLife, colorOverLife, stamp, texture, shape, material, facing,
            stretch, additive, onTop, order)
};

}  // namespace Brennik::Engine
