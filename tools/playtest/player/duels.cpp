/*
 * Plays a duel for the scripted player. Look sorts the characters into self and foe and notes
 * whether a draw is due. Play works from what Look last found: it spends that note on one tap, and
 * once self is armed and can aim freely, it has the marksman shoot at the mark that ChooseMark
 * picks.
 */
#include "playtest/player/duels.h"

#include "bots/dirad/dirad_state_machine.h"
#include "characters/jelly/softbody_controller.h"
#include "engine/softbody/soft_body.h"

namespace Brennik::Playtest {
namespace {

using namespace Tolvik;

// A soft body moves as many particles, so the mean of their velocities stands for the whole.
Vec3 VelocityOf(const Character& character) {
    const ParticleSolver& jelly = character.GetSoftbodyController()->Actor()->Solver();
    Vec3 sum;
    for (int i = 0; i < jelly.Count(); ++i) sum += jelly.Velocity(i);
    return sum / float(jelly.Count());
}

}  // namespace

void DuelPlayer::Look(const Probe& screen) {
    // Cleared first, so that Play never acts on characters from an earlier search. Without a bot,
    // foe stays null and Play can only draw.
    self = foe = {};
    for (const Ref<Character>& character : Scenes::FindAll<Character>()) {
        (character->GetComponent<DiradStateMachine>() ? foe : self) = character;
    }
    mayDraw = IsInState(screen, "DuelPreDuellingState");
}

bool DuelPlayer::Play(Player& player) {
    // Only Look sets this again, so there is one tap per Look and not one per frame.
    if (std::exchange(mayDraw, false)) {
        player.hands.TapAnywhere();
        return true;
    }
    if (!self || !foe || self->IsDead() || foe->IsDead()) return false;
    const CharacterInfo& info = self->GetInfo();
    if (!info.Aim.FreeMovement() || !info.Weapon.WeaponData()) return false;

    // Playing to lose holds fire but still returns true, which keeps the hands from the screens.
    if (!player.skill.playsToLose) player.marksman.ShootAt(info, ChooseMark(player.skill));
    return true;
}

Mark DuelPlayer::ChooseMark(const Skill& skill) const {
    // A head is too lively to hit while its owner reels.
    constexpr float steadySpeed = 0.8f;
    const CharacterInfo& info = self->GetInfo();
    const Vec3 foeVelocity = VelocityOf(*foe);
    const bool headFirst = skill.aimsForTheHead && glm::length(foeVelocity) < steadySpeed;
    const std::array areas = headFirst ? std::array{HitArea::Head, HitArea::Chest, HitArea::Leg}
                                       : std::array{HitArea::Chest, HitArea::Head, HitArea::Leg};
    const auto markOn = [&](HitArea area, bool lob) {
        return Mark{.position = foe->GetComponent<Body>()->GetBodyPart(area)->Position(),
                    .velocity = foeVelocity,
                    .radius = 0.08f,
                    .lob = lob};
    };
    // Every area is tried straight before any is lobbed: a clear straight shot at the leg beats a
    // lob at the chest.
    for (const bool lob : {false, true}) {
        for (const HitArea area : areas) {
            if (HasClearShot(info, markOn(area, lob))) return markOn(area, lob);
        }
    }
    return markOn(areas.front(), false);  // cover may break
}

}  // namespace Brennik::Playtest
