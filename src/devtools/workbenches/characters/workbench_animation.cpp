/*
 * Setup spawns a character, puts a weapon in its hand through the rack and starts an endless loop.
 * The dance keys only store a category in a shared field, which the loop reads between frames and
 * plays. The weapon and skin keys go straight to the rack, whether a dance is playing or not.
 */
#include "devtools/workbenches/rigs/shooting_workbench.h"
#include "devtools/workbenches/rigs/weapon_rack.h"
#include "weapons/definitions/armory.h"

namespace Brennik::Tolvik {

/// Plays a character's dances with any weapon in its hand.
class WorkbenchAnimation final : public ShootingWorkbench {
public:
    Routine Setup() override {
        co_await SpawnCharacter(DuelCameraAngle::Gameplay);
        rack.emplace(weapons, player, startingSkin);
        rack->NextWeapon();
        Start(AnimationSequence());
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::Alpha1, [this] { category = AnimationCategory::Celebration; }, "Celebration"},
            {Key::Alpha2, [this] { category = AnimationCategory::Taunt; }, "Taunt"},
            {Key::Right, [this] { rack->NextWeapon(); }, "Next Weapon"},
            {Key::Left, [this] { rack->PreviousWeapon(); }, "Previous Weapon"},
            {Key::RightControl, [this] { rack->NextSkin(); }, "Next Skin"},
        };
    }

private:
    /// What is asked for during a dance is lost.
    Routine AnimationSequence() {
        for (;;) {
            if (category != AnimationCategory::None) co_await player->AnimateSoftbody(category);
            // Cleared only once the dance has ended; left as it was, the same dance would start
            // again on the next frame.
            category = AnimationCategory::None;
            // Waits even when nothing was asked for, or the loop would not give the frame back.
            co_await NextFrame();
        }
    }

    Ref<Armory> weapons;
    WeaponSkin startingSkin = WeaponSkin::Default;

    std::optional<WeaponRack> rack;
    AnimationCategory category = AnimationCategory::None;

    REFLECT(WorkbenchAnimation, ShootingWorkbench, weapons, startingSkin)
};

REGISTER(WorkbenchAnimation)

}  // namespace Brennik::Tolvik
