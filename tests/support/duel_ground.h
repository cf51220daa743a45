/*
 * Sets up duels for tests of weapons and bots: a floor, a pair of characters facing each other,
 * and the helpers to make them fight and to count hits. `Line` comes first, as `left` and `right`
 * are empty until then; `Draw` or `Fight` then lets both shoot. The pair hangs under `stage`, so
 * destroying that one object clears them away for the next line-up.
 */
#pragma once

#include "bots/dirad/dirad_extender.h"
#include "bots/dirad/dirad_state_machine.h"
#include "characters/character_builder.h"
#include "support/world_test.h"
#include "weapons/shooting/projectile_shooter.h"
#include "weapons/weapon.h"

namespace Brennik::Tolvik {

/// Two duellists on a wide floor, a duel's distance apart.
class DuelGround : public WorldTest {
protected:
    DuelGround() {
        // The box is 1 thick and centred at -0.5, which puts the floor's surface at height 0.
        Spawn(
            "{layer: Ground, components: {Collider: {size: [80, 1, 80], center: [0, -0.5, 0]},"
            " StaticProp: {materialType: Ground}}}");
    }

    /// Replaces the last pair. One with a profile is a bot; one without stands still.
    void Line(Ref<WeaponItem> weapon, std::optional<PlayerStats> leftStats, std::optional<PlayerStats> rightStats) {
        // Weapons and shots are looked for in the whole scene, as they may no longer be under
        // `stage`.
        for (const Ref<Weapon>& dropped : Scenes::FindAll<Weapon>()) Destroy(dropped->Owner());
        for (const Ref<IProjectile>& shot : Scenes::FindAll<IProjectile>()) Destroy(shot->SceneObject());
        Destroy(stage);
        RunFrames();
        stage = Spawn("{components: {PoseController: {}}}");
        // Side -1 stands at x = -3.14 and looks right, side 1 at x = 3.14 and looks left, so
        // they're 6.28 apart.
        left = Place(-1);
        right = Place(1);
        // Both must be placed before either is built, because a bot takes the other's info as its
        // target.
        Build(left, right, weapon, leftStats);
        Build(right, left, weapon, rightStats);
        RunFrames(3);
        for (const Ref<Character>& each : {left, right}) Start(each->OffsetPositionByLeftHandLocalZ());
        // Gives the offsets just started half a second before the aiming begins.
        RunSeconds(0.5f);
        PoseControllerBuilder().AddCharacter(left).AddCharacter(right).Build()->SetIsAiming(true);
    }

    void Draw() {
        for (const Ref<Character>& each : {left, right}) {
            each->Ready(true);
            each->SetShooting(true);
        }
    }

    /// Runs until one is down; none when the time is up first.
    Ref<Character> Fight(float seconds = 30) {
        Draw();
        if (!RunUntil([&] { return left->IsDead() || right->IsDead(); }, seconds)) return {};
        // If both are down in the same frame, the right one is given.
        return left->IsDead() ? right : left;
    }

    static Ref<WeaponItem> Item(std::string_view name) {
        return LoadAsset<WeaponItem>(fmt::format("weapons/items/{}", name));
    }

    static int HitsOn(Ref<Character> character) {
        int sum = 0;
        for (const int hits : character->GetInfo().Body.BodyPartHits()) sum += hits;
        return sum;
    }

    static PlayerStats Profile(float hitRate, HitArea area = HitArea::Chest) {
        PlayerStats stats;
        stats.hitRate = hitRate;
        stats.aimSpeed.firstShot = 2.4f;
        // The one area given a share here, so a test can choose where the bot's hits go.
        stats.hitDistribution.SetHits(area, 1);
        return stats;
    }

    Ref<Character> left;
    Ref<Character> right;

private:
    Ref<Character> Place(float side) {
        return Instantiate<Character>(Template::Load("characters/roster/default"), Axis::Right * 3.14f * side,
                                      LookRotation(Axis::Left * side), stage);
    }

    void Build(Ref<Character> self, Ref<Character> other, Ref<WeaponItem> item, std::optional<PlayerStats> stats) {
        if (stats) {
            DiradBuilder(self).Weapon(item).Stats(*stats).Target(other->GetInfo()).Build();
        } else {
            CharacterBuilder(self).Weapon(item).Input(std::make_shared<NullInput>()).Build();
        }
    }

    Ref<Object> stage;
};

}  // namespace Brennik::Tolvik
