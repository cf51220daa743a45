/*
 * Runs a game of hide and seek with a single target, as one routine. Each round moves the target
 * to a random place in a box, shows it, waits, hides it and waits again. IsCompleted is asked
 * before a round and again after the visible time, so a knocked-out target ends the routine at the
 * next check and not at once.
 */
#include "engine/render/debug/debug_draw.h"
#include "engine/render/particles/particle_system.h"
#include "props/spawners/targets/target_spawner.h"

namespace Brennik::Tolvik {

/// Shows one target now here, now there, until it is knocked out or has hidden often enough to get away.
class HideAndSeekSpawner : public AbstractSequenceTargetSpawner {
public:
    // Without cycles only the target's own state can end the game. With them, a count of 0 is
    // complete before the target is ever shown.
    bool IsCompleted() const {
        return !target || !target->InPlay() || ValidHits() >= target->Durability() ||
               (enableCycles && timesHidden == cycles);
    }

    void OnGizmosSelected() override {
        Gizmos::SetColor({1, 1, 1, 0.5f});
        Gizmos::WireCube(object->Position(), boxSize);
        Gizmos::SetColor(Color::Green);
        if (target) Gizmos::Sphere(target->Position(), 0.1f);
    }

protected:
    Routine Sequence() override {
        Spawn();
        while (!IsCompleted()) {
            // The box size is a full edge length, so it is halved: an edge of 4 gives offsets from
            // -2 to 2, the same box that the gizmo draws.
            const auto within = [](float size) { return Random::Range(-size, size) * 0.5f; };
            target->SetPosition(object->Position() + Vec3{within(boxSize.x), within(boxSize.y), within(boxSize.z)});
            Show(true);
            co_await Seconds(timeVisible);
            // The target may have been knocked out during the wait, and must then neither hide nor
            // count as having hidden.
            if (IsCompleted()) break;

            Show(false);
            // With 3 cycles the target shows itself three times, and the third hiding ends the
            // game without another wait. The count stands still when cycles are off.
            if (enableCycles && ++timesHidden == cycles) {
                DamageData escape;
                escape.HitType = HitType::Invalid;
                target->FinishOff(escape);
                break;
            }
            co_await Seconds(timeInvisible);
        }
    }

    Ref<SpawnTarget> CreateItem() override { return CreateAt(template_, object->Position()); }

    void OnTargetAdded(Ref<SpawnTarget> item) override {
        target = item;
        effects.clear();
        // The effects hang on the target's object and so move along with it.
        for (const Template& effect : particles) effects.push_back(Instantiate(effect, item->Owner()));
    }

    void OnReset() override { timesHidden = 0; }
    int GetTotalNumberOfItemsToSpawn() const override { return 1; }

private:
    void Show(bool value) const {
        target->SetVisibility(value);
        for (const Ref<Object>& effect : effects) {
            // The particles play whether the target comes or goes; the value only decides its
            // visibility.
            for (const Ref<ParticleSystem>& system : effect->GetAllInChildren<ParticleSystem>()) system->Play();
        }
    }

    Template template_;
    bool enableCycles = false;
    int cycles = 3;
    float timeVisible = 4;
    float timeInvisible = 2;
    Vec3 boxSize;
    std::vector<Template> particles;  // played as it comes and as it goes

    Ref<SpawnTarget> target;
    std::vector<Ref<Object>> effects;
    int timesHidden = 0;

    REFLECT(HideAndSeekSpawner, Component, template_, enableCycles, cycles, timeVisible, timeInvisible, boxSize,
            particles)
};

REGISTER(HideAndSeekSpawner)

}  // namespace Brennik::Tolvik
