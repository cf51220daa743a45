#include "characters/character_builder.h"
#include "characters/jelly/jelly_force.h"
#include "characters/jelly/softbody_controller.h"
#include "platform/input/character_input.h"
#include "props/spawners/character_spawner.h"
#include "stage/pose/pose_controller.h"

namespace Brennik::Tolvik {

/// Has two real duellists act a moment for a picture: they take aim, and one of them may be knocked over.
class Tableau : public Component {
public:
    void OnStart() override { Start(Act()); }

private:
    /// One of the two. A picture of one alone keeps the other out of its frame, as something to aim at.
    struct Actor {
        Ref<AbstractCharacterSpawner> spawner;
        Ref<WeaponItem> weapon;
        float aim = 0;  // radians above the horizon
        float blowForce = 0;
        float blowTime = 1;

        REFLECT_RECORD(spawner, weapon, aim, blowForce, blowTime)
    };

    Routine Act() {
        PoseControllerBuilder poses;
        for (const Actor& actor : actors) {
            actor.spawner->Activate();
            const auto input = std::make_shared<NullInput>();
            const Ref<Character> character =
                CharacterBuilder(actor.spawner->FirstTarget()).Weapon(actor.weapon).Input(input).Build();
            poses.AddCharacter(character);
            Start(Play(actor, character, input));
        }
        poses.Build()->SetIsAiming(true);
        co_return;
    }

    static Routine Play(Actor actor, Ref<Character> character, std::shared_ptr<IInput> input) {
        const float blowAt = Time::Now() + actor.blowTime;
        co_await NextFrame();
        character->ResetHealth(100);
        character->ResetWeapon();
        co_await character->EnableSoftbody();
        character->ResetAim();
        character->SetShooting(true);
        character->Ready(true);
        while (Time::Now() < blowAt) {
            input->OnDeltaAngle(actor.aim - character->GetInfo().Aim.TargetAngle());
            co_await NextFrame();
        }
        if (actor.blowForce <= 0) co_return;

        const Vec3 direction = -character->Owner()->Forward();
        const Vec3 head = character->GetComponent<Body>()->GetBodyPart(HitArea::Head)->Position();
        character->Fall();
        JellyForce::Explosion(character->GetSoftbodyController()->Actor(), head - direction * 0.25f, 0.45f,
                              actor.blowForce, direction);
    }

    std::vector<Actor> actors;

    REFLECT(Tableau, Component, actors)
};

REGISTER(Tableau)

}  // namespace Brennik::Tolvik
