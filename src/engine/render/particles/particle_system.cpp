/*
 * Runs particle effects from birth to drawing. Enabled systems stand in one shared list, which the
 * particle phase steps by real or game time. `Begin` sets the clock to minus the delay; each step
 * then emits what is due, moves the particles and drops those that have outlived their time, so a
 * newborn already moves in its first step. Particles are kept in the object's space or in the
 * world's, by `localSpace`, and `AppearanceOf` brings both to the world for bounds and drawing.
 */
#include "engine/render/particles/particle_system.h"

#include "engine/render/passes/draw_list.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

constexpr float PrewarmStep = 0.1f;
constexpr float FlutterRate = 5;  // radians a second

// Holds plain pointers, so a system must leave in `OnDisable` before it is destroyed.
std::vector<ParticleSystem*> running;
// Each enabling takes the next number as its seed; after a reset, the same order of enabling gives
// the same random streams.
uint64_t nextSeed = 0;

void SimulateAll() {
    // Nothing called from here may enable or disable a system, as that would change the vector
    // being walked.
    for (ParticleSystem* system : running) system->Simulate(system->realTime ? Time::RealDelta() : Time::Delta());
}

const PhaseHook simulationHook{Phase::Particles, SimulateAll};
const PhaseHook resetHook{Phase::Reset, [] { nextSeed = 0; }};

}  // namespace

REGISTER(ParticleSystem)
REGISTER_COMMAND(ParticleSystem, Play)
REGISTER_COMMAND(ParticleSystem, Stop)

void ParticleSystem::OnValidate() {
    // `EmitDue` takes a remainder by the duration and `AppearanceOf` divides by the lifetime, so
    // neither may be 0.
    if (duration <= 0 || lifetime.min <= 0) {
        throw ContentError(fmt::format("The particles of '{}' need a duration and a lifetime above 0", Name()));
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    running.push_back(this);
    random = RandomStream(++nextSeed);
    if (playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    std::erase(running, this);
    emitting = false;
    particles.clear();
}

void ParticleSystem::Play() {
    for (const Ref<ParticleSystem>& system : GetAllInChildren<ParticleSystem>()) system->Begin();
}

void ParticleSystem::Stop() {
    for (const Ref<ParticleSystem>& system : GetAllInChildren<ParticleSystem>()) system->emitting = false;
}

void ParticleSystem::Clear() {
    for (const Ref<ParticleSystem>& system : GetAllInChildren<ParticleSystem>()) system->particles.clear();
}

bool ParticleSystem::IsAlive() const {
    return std::ranges::any_of(GetAllInChildren<ParticleSystem>(),
                               [](const Ref<ParticleSystem>& system) { return system->IsPlaying(); });
}

int ParticleSystem::ParticleCount() const {
    // While the clock is at or below 0 the opening burst is still unborn, so the first frame's
    // share is added: a burst of 20 without a delay counts as 20 right after `Play`. Once the
    // clock has moved, the particles themselves are counted.
    return int(particles.size()) + (emitting && clock <= 0 ? BurstsBetween(0, Time::FrameStep) : 0);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(Vec3(0));
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0 || !IsPlaying()) return;
    if (emitting) EmitDue(seconds);
    const float scale = Scale();
    for (Particle& particle : particles) Move(particle, seconds, scale);
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::Begin() {
    if (!IsActiveAndEnabled() || (emitting && looping)) return;
    emitting = true;
    clock = -delay;
    owed = 0;
    // Forgets where the object was, so that the way it went while idle isn't filled with
    // particles.
    lastPosition.reset();
    if (!looping || !prewarm) return;
    // Steps through the longest lifetime, after which the oldest particles begin to die as in a
    // settled loop. A longest lifetime of 0.25 takes three steps.
    for (float warmed = 0; warmed < lifetime.max; warmed += PrewarmStep) Simulate(PrewarmStep);
}

void ParticleSystem::EmitDue(float seconds) {
    const Vec3 position = object->Position();
    const Vec3 travel = position - lastPosition.value_or(position);
    lastPosition = position;

    const float from = clock;
    clock += seconds;
    // Still in the delay. `lastPosition` has already moved on, so travel during the delay is never
    // owed.
    if (clock <= 0) return;
    Emit(BurstsBetween(from, clock));

    // A stream is spread over the way travelled, so that a fast emitter leaves no gaps.
    const float active = (looping ? clock : std::min(clock, duration)) - std::max(from, 0.0f);
    // Only time inside the round counts: a step from -0.03 to 0.02 is active for 0.02. At a rate
    // of 25, a step of 0.1 owes 2.5: two are born, the half is carried over, and the next step
    // gives three.
    owed += rate * active + ratePerUnit * glm::length(travel);
    const int count = std::min(TruncateToInt(owed), maxParticles);
    // Drops the whole part even where `maxParticles` cut the count, so a surplus isn't made up for
    // later.
    owed -= std::floor(owed);
    // The first is born at the object and the rest trail behind: four of them lie 0, 1/4, 2/4 and
    // 3/4 of the way back.
    for (int i = 0; i < count; ++i) Spawn(-travel * (float(i) / float(count)));

    if (clock < duration) return;
    emitting = looping;
    clock = std::fmod(clock, duration);
    // With a duration of 1, a clock of 1.02 wraps to 0.02 and the new round's bursts up to there
    // are born now. Landing exactly on the end wraps to 0, an empty window, and the next step
    // brings the opening burst instead.
    if (looping) Emit(BurstsBetween(0, clock));
}

// The window includes `from` and leaves out `to`, so steps that follow each other count a burst
// once. The opening burst belongs to the step that takes the clock above 0, even when that step
// began in the delay.
int ParticleSystem::BurstsBetween(float from, float to) const {
    int count = from <= 0 && to > 0 ? burst : 0;
    for (const Burst& later : bursts) count += later.time >= from && later.time < to ? later.count : 0;
    return count;
}

void ParticleSystem::Spawn(Vec3 offset) {
    if (int(particles.size()) >= maxParticles) return;
    Ray start = emitter.Pick(random);
    // The matrix carries the object's scale into the direction as well, so a larger object throws
    // its particles faster.
    if (!localSpace) start = {object->ToWorld(start.origin) + offset, Mat3(object->Matrix()) * start.direction};
    // The random draws happen in the order of these fields; moving one changes what a given seed
    // produces.
    particles.push_back({
        .position = start.origin,
        .velocity = start.direction * speed.Pick(random),
        .axis = random.OnUnitSphere(),
        .color = colors.empty() ? Color::White : colors[random.Range(0, int(colors.size()))],
        .size = size.Pick(random),
        .rotation = rotation.Pick(random),
        .spin = spin.Pick(random),
        .lifetime = lifetime.Pick(random),
    });
}

void ParticleSystem::Move(Particle& particle, float seconds, float scale) const {
    // In local space the object's matrix applies the scale later, in `AppearanceOf`; using it here
    // too would count it twice.
    const float unit = localSpace ? 1 : scale;
    particle.age += seconds;
    particle.rotation += particle.spin * seconds;
    particle.velocity += (force + Axis::Down * gravity) * (unit * seconds);
    // Dividing can slow a particle but never turn it round, however long the step: a drag of 5
    // over 0.4 s leaves a third of the velocity.
    particle.velocity /= 1 + drag * seconds;
    particle.position += particle.velocity * seconds;
    if (flutter != 0) {
        // The axis differs from particle to particle and shifts the phase, so they don't sway in
        // step.
        const float sway = std::sin((particle.age + particle.axis.y) * FlutterRate);
        particle.position += particle.axis * (sway * flutter * unit * seconds);
    }
    // Particles that already rise are left alone, or a second flip would push them back down. With
    // a bounce of 0.4, a fall of 5 becomes a rise of 2, and sideways speed shrinks likewise.
    if (floor && particle.position.y < *floor && particle.velocity.y < 0) {
        particle.position.y = *floor;
        particle.velocity *= Vec3(bounce, -bounce, bounce);
    }
}

// Taken from the y axis alone, so under an uneven scale y decides.
float ParticleSystem::Scale() const { return glm::length(Vec3(object->Matrix()[1])); }

ParticleSystem::Appearance ParticleSystem::AppearanceOf(const Particle& particle, float scale) const {
    const float life = particle.age / particle.lifetime;
    return {
        .position = localSpace ? object->ToWorld(particle.position) : particle.position,
        .velocity = localSpace ? Mat3(object->Matrix()) * particle.velocity : particle.velocity,
        .size = particle.size * sizeOverLife.Evaluate(life) * scale,
        .color = particle.color * colorOverLife.Evaluate(life) * Tint(),
    };
}

Mat3 ParticleSystem::AxesOf(const Particle& particle, const Appearance& look, const DrawList& list) const {
    const Viewpoint& view = list.view;
    const Mat3 towardsCamera(view.right, view.up, view.forward);
    const Mat3 roll(AngleAxis(particle.rotation, Axis::Forward));
    switch (facing) {
        case ParticleFacing::Velocity: {
            const Vec3 along = Normalized(look.velocity);
            const Vec3 side = Normalized(glm::cross(along, view.forward));
            // A particle that stands still or flies straight along the view has no side to show,
            // and is turned to the camera instead.
            if (side == Vec3(0)) break;
            // The clamped ratio is the size curve's value, so the streak shrinks with the
            // particle. Size 0.2, speed 10 and stretch 0.05 give 0.2 + 0.5 = 0.7; at half size,
            // 0.1 + 0.25 = 0.35.
            const float length =
                look.size + glm::length(look.velocity) * stretch * Clamp01(look.size / (particle.size * Scale()));
            return {side * look.size, along * length, glm::cross(side, along) * look.size};
        }
        case ParticleFacing::Emitter: return Mat3(object->Rotation()) * roll * look.size;
        case ParticleFacing::Tumble: return Mat3(AngleAxis(particle.rotation, particle.axis)) * look.size;
        case ParticleFacing::Camera: break;
    }
    return towardsCamera * roll * look.size;
}

std::optional<Bounds> ParticleSystem::WorldBounds() const {
    std::optional<Bounds> bounds;
    for (const Particle& particle : particles) {
        const Appearance look = AppearanceOf(particle, Scale());
        const Bounds box{look.position, Vec3(look.size / 2)};
        if (!bounds) bounds = box;
        bounds->Encapsulate(box);
    }
    return bounds;
}

void ParticleSystem::Submit(DrawList& list) const {
    if (particles.empty()) return;
    // Opens one run for the whole system before any quad is added; it is sorted by the object's
    // place, not by each particle's.
    if (!shape) list.BeginFlat(texture ? texture->Gpu() : TextureOf(stamp), object->Position(), order, onTop);
    const float scale = Scale();
    for (const Particle& particle : particles) {
        const Appearance look = AppearanceOf(particle, scale);
        // Also keeps a size of 0 out of the division in `AxesOf`.
        if (look.size <= 0) continue;
        const Mat3 axes = AxesOf(particle, look, list);
        if (shape) {
            Mat4 toWorld(axes);
            toWorld[3] = Vec4(look.position, 1);
            list.meshes.push_back({.mesh = shape.Get(),
                                   .material = material ? material.Get() : &Material::Default(),
                                   .toWorld = toWorld,
                                   .bounds = shape->LocalBounds().Transformed(toWorld),
                                   .tint = look.color.Rgba(),
                                   .castsShadow = false,
                                   .receivesShadow = false});
        } else {
            const Vec4 color = FlatColor(look.color.Rgba(), additive);
            const auto corner = [&](Vec2 uv) {
                return FlatVertex{look.position + axes * Vec3(uv - 0.5f, 0), uv, color};
            };
            list.AddQuad(corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1}));
        }
    }
}

}  // namespace Brennik::Engine
