#pragma once

#include "playtest/player/mode_player.h"
#include "props/targets/spawn_target.h"

namespace Brennik::Playtest {

/// Watches how the targets below an object move, and shoots them one at a time.
class TargetHunter {
public:
    /// In every frame. False when there is nothing of that kind to shoot at.
    bool Hunt(Player& player, const Tolvik::CharacterInfo& shooter, Ref<Object> range,
              Tolvik::HitType wanted = Tolvik::HitType::Valid);

private:
    struct Sighting {
        Ref<Tolvik::SpawnTarget> target;
        Mark mark;
        int frames = 0;
        float spareUntil = 0;  // while a shot is on its way to it
    };

    void Watch(Ref<Object> range, Tolvik::HitType wanted);
    void NoteShot(const Tolvik::WeaponInfo& weapon);
    /// Whether a straight shot would come close to one that is to be spared.
    bool IsRisky(const Tolvik::WeaponInfo& weapon, const Mark& mark) const;
    Sighting* Choose(const Tolvik::CharacterInfo& shooter);

    std::vector<Sighting> sightings;
    std::vector<Vec3> bystanders;  // where the targets of the other kind are
    Ref<Tolvik::SpawnTarget> quarry;
    float timeBlocked = 0;
    int shots = 0;
};

}  // namespace Brennik::Playtest
