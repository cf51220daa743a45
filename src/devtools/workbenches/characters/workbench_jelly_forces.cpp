/*
 * Setup builds up to two characters from the left and right spawners, waits until each is
 * initialized and brings it to its feet. The launch keys then make a character fall and throw it
 * with a ballistic force, either at a fixed target or at the other character. A missing spawner
 * leaves its character empty, and the launches that need it do nothing. The prop key works without
 * either character.
 */
#include "characters/character_builder.h"
#include "characters/jelly/jelly_force.h"
#include "characters/jelly/softbody_controller.h"
#include "devtools/workbenches/workbench.h"
#include "engine/softbody/soft_body.h"
#include "modes/duel/arena/props/entry_mode_prop.h"
#include "props/spawners/character_spawner.h"
#include "stage/camera/duel_camera.h"

namespace Brennik::Tolvik {

/// Throws characters along arcs, and sets off an arena's props.
class WorkbenchJellyForces : public AbstractWorkbench {
public:
    Routine Setup() override {
        left = Build(leftSpawner);
        right = Build(rightSpawner);
        for (const Ref<Character>& character : {left, right}) {
            if (!character) continue;
            // Comes before the soft body is enabled, and holds up the rest of the setup until this
            // character is ready.
            co_await Until([&] { return character->GetInfo().IsInitialized(); });
            // Only a character that is in a fight can fall, and get up again.
            co_await character->EnableSoftbody();
            character->Ready(true);
            character->StandUp();
        }
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::B, [this] { LaunchAtTarget(); }, "Ballistic Launch"},
            {Key::V, [this] { LaunchAtEachOther(); }, "Ballistic Launch"},
            {Key::P, [] {}, "Trigger Piston"},
            {Key::I, [] {}, "Trigger Piston Interval 2.5 sec"},
            {Key::N, ActivateProps, "Trigger IRemoteControllables"},
        };
    }

private:
    // An empty spawner gives an empty character, which Setup and the launch keys test for.
    Ref<Character> Build(Ref<CharacterSpawner> spawner) const {
        if (!spawner) return {};
        spawner->Activate();
        const Ref<Character> character =
            CharacterBuilder(spawner->FirstTarget()).Weapon(weapon).Color({0.5163595f, 0.95f}).Build();
        character->SetShooting(true);
        if (duelCamera) {
            duelCamera->AddTarget(DuelCameraAngle::Gameplay, {character->GetSoftbodyController()->Actor()->Owner()});
        }
        return character;
    }

    void LaunchAtTarget() {
        if (left) Launch(*left, ballisticTarget->Position());
    }

    void LaunchAtEachOther() {
        // Each one is the other's target, so a single character is not thrown at all.
        if (!left || !right) return;
        Launch(*left, right->Owner()->Position());
        Launch(*right, left->Owner()->Position());
    }

    void Launch(Character& character, Vec3 target) const {
        // The fall comes first, so the force meets a character that has already been told to let
        // go of its stance.
        character.Fall();
        JellyForce::Ballistic(character.GetSoftbodyController()->Actor(), character.Owner()->Position(), target, angle);
    }

    static void ActivateProps() {
        // Searches the scene at every press, so there is no list to keep up to date.
        for (const Ref<AbstractEntryModeProp>& prop : Scenes::FindAll<AbstractEntryModeProp>()) prop->Activate();
    }

    Ref<WeaponItem> weapon;
    Ref<CharacterSpawner> leftSpawner;  // these three are optional
    Ref<CharacterSpawner> rightSpawner;
    Ref<DuelCamera> duelCamera;
    // Read by the launch at the target whenever there is a left character, so such a scene has to
    // set it.
    Ref<Object> ballisticTarget;
    float angle = 45;  // degrees

    Ref<Character> left;
    Ref<Character> right;

    REFLECT(WorkbenchJellyForces, Component, weapon, leftSpawner, rightSpawner, duelCamera, ballisticTarget, angle)
};

REGISTER(WorkbenchJellyForces)

}  // namespace Brennik::Tolvik
