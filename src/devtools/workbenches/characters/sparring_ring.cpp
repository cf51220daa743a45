/*
 * Builds a character at each listed spawner, all on one shared input, and resets them at the start
 * and on a key. Each update feeds that input the aim and the shot, then has every character look
 * up its dances and blows. A blow works twice: as damage to the body and as an explosion in the
 * jelly.
 */
#include "characters/character_builder.h"
#include "characters/jelly/jelly_force.h"
#include "characters/jelly/softbody_controller.h"
#include "engine/device/input.h"
#include "platform/input/character_input.h"
#include "props/spawners/character_spawner.h"
#include "stage/pose/pose_controller.h"

namespace Brennik::Tolvik {

/// Two duellists who do as the keys say, to judge the wobble by.
class SparringRing : public Component {
public:
    void OnStart() override { Start(SetUp()); }

    void OnUpdate() override {
        if (Input::WentDown(Key::R)) Start(Reset());
        // The last key pressed sets the aim, which then holds. The input receives only the
        // difference from the first character's angle: an aim of 0.5 against 0.2 sends 0.3.
        for (const auto& [key, angle] : aims) {
            if (Input::WentDown(key)) aim = angle;
        }
        // They share one input, and so one aim.
        input->OnDeltaAngle(aim - characters.front()->GetInfo().Aim.TargetAngle());
        if (Input::WentDown(Key::F)) input->OnTapShoot();
        for (const Ref<Character>& character : characters) Obey(*character);
    }

private:
    /// What a key does to both duellists.
    struct Blow {
        HitArea area = HitArea::Chest;
        float damage = 0;
        float force = 0;
        float radius = 0;

        REFLECT_RECORD(area, damage, force, radius)
    };

    Routine SetUp() {
        PoseControllerBuilder poses;
        for (const Ref<AbstractCharacterSpawner>& spawner : spawners) {
            spawner->Activate();
            characters.push_back(CharacterBuilder(spawner->FirstTarget()).Weapon(weapon).Input(input).Build());
            poses.AddCharacter(characters.back());
        }
        // Built after the loop, when every character has been added.
        poses.Build()->SetIsAiming(true);
        co_await NextFrame();
        co_await Reset();
    }

    // Works in two passes. The first waits on each character in turn, so the second can make them
    // all ready together, with none starting early.
    Routine Reset() {
        for (const Ref<Character>& character : characters) {
            co_await character->DisableSoftbody();
            // Health and weapon are put back while the soft body is off.
            character->ResetHealth(100);
            character->ResetWeapon();
            co_await character->EnableSoftbody();
        }
        for (const Ref<Character>& character : characters) {
            character->ResetAim();
            character->SetShooting(true);
            character->Ready(true);
        }
    }

    void Obey(Character& character) {
        for (const auto& [key, category] : dances) {
            if (Input::WentDown(key)) Start(character.AnimateSoftbody(category));
        }
        for (const auto& [key, blow] : blows) {
            if (Input::WentDown(key)) Strike(character, blow);
        }
    }

    static void Strike(Character& character, const Blow& blow) {
        const Ref<Body> body = character.GetComponent<Body>();
        DamageData hit;
        hit.Damage = blow.damage;
        hit.HitArea = blow.area;
        // The blow comes from the front, against the way the character faces, and its point lies
        // 0.25 before the struck part.
        hit.Direction = -character.Owner()->Forward();
        hit.HitPoint = body->GetBodyPart(blow.area)->Position() - hit.Direction * 0.25f;
        body->TakeDamage(hit);
        character.Fall();
        JellyForce::Explosion(character.GetSoftbodyController()->Actor(), hit.HitPoint, blow.radius, blow.force,
                              hit.Direction);
        // Asked after the damage, so the blow that kills also ends the readiness, until `Reset`
        // restores it.
        if (character.IsDead()) character.Ready(false);
    }

    std::vector<Ref<AbstractCharacterSpawner>> spawners;
    Ref<WeaponItem> weapon;
    std::map<Key, float> aims;  // radians
    std::map<Key, Blow> blows;
    std::map<Key, AnimationCategory> dances;

    std::shared_ptr<IInput> input = std::make_shared<NullInput>();
    // In the order of `spawners`; the first is the one the aim is measured against.
    std::vector<Ref<Character>> characters;
    float aim = 0;

    REFLECT(SparringRing, Component, spawners, weapon, aims, blows, dances)
};

REGISTER(SparringRing)

}  // namespace Brennik::Tolvik
