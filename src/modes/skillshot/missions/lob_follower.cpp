/*
 * Keeps its object `headroom` above the highest shell on each update, but not below 0, where it
 * rests without shells; x and z stay unchanged.
 */
#include "modes/skillshot/missions/lob_follower.h"

#include "projectiles/launcher_projectile.h"

namespace Brennik::Tolvik {

REGISTER(LobFollower)

void LobFollower::OnUpdate() {
    Vec3 point = object->Position();
    point.y = 0;
    for (const Ref<LauncherProjectile>& shell : Scenes::FindAll<LauncherProjectile>()) {
        point.y = std::max(point.y, shell->Owner()->Position().y + headroom);
    }
    object->SetPosition(point);
}

}  // namespace Brennik::Tolvik
