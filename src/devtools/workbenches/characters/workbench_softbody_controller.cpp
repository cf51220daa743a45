/*
 * Setup picks a random character template, builds it armed and waits until its soft body can be
 * used. The keys then work on that one character, some through the character itself and others
 * through its soft body controller. With no templates to pick from, Setup ends early and no keys
 * are offered.
 */
#include "characters/character_builder.h"
#include "characters/jelly/softbody_controller.h"
#include "devtools/workbenches/workbench.h"
#include "engine/core/log.h"
#include "stage/camera/duel_camera.h"

namespace Brennik::Tolvik {

/// Switches one character's magnets, hangs it up, drops it and stands it up again.
class WorkbenchSoftbodyController : public AbstractWorkbench {
public:
    Routine Setup() override {
        if (characters.empty()) co_return Log::Warning("There are no character templates to choose from");
        character =
            CharacterBuilder(Instantiate<Character>(Random::Pick(characters), Vec3(0, 2, 0), object->Rotation()))
                .Weapon(weapon)
                .Color({0.54f, 0.95f})
                .Build();
        // The controller has to be initialized before the soft body is enabled and the character
        // put into a state.
        co_await Until([this] { return Controller().IsInitialized(); });
        co_await character->EnableSoftbody();
        character->ChangeState(Character::CharacterState::Enter);
        character->SetShooting(true);
        Scenes::Find<DuelCamera>()->AddTarget(DuelCameraAngle::Gameplay, {character->Owner()});
    }

    std::vector<WorkbenchAction> Actions() override {
        // Every key below reaches through the character, so none may be offered without one.
        if (!character) return {};
        using enum ParticleCategory;
        // Makes the handler for one magnet. The magnet is captured by value, because the handler
        // is run long after this call has returned.
        const auto toggle = [this](ParticleCategory magnet) {
            return [this, magnet] { Controller().TogglePinStatus(magnet); };
        };
        return {
            {Key::R, [this] { Reset(); }, "Reset"},
            {Key::Up, [this] { Hang(); }, "Hang"},
            {Key::Down, [this] { character->Fall(); }, "Fall"},
            {Key::Keypad8, toggle(Head), "Head"},
            {Key::Keypad7, toggle(LeftShoulder), "Left shoulder"},
            {Key::Keypad4, toggle(LeftHand), "Left Hand"},
            {Key::Keypad6, toggle(RightHand), "Right Hand"},
            {Key::Keypad5, toggle(Torso), "Torso"},
            {Key::Keypad1, toggle(LeftFoot), "Left Foot"},
            {Key::Keypad3, toggle(RightFoot), "Right Foot"},
            {Key::Alpha1, [this] { Controller().ResetBody(); }, "Freeze"},
            {Key::S, [this] { character->StandUp(); }, "Stand up"},
        };
    }

private:
    SoftbodyController& Controller() const { return *character->GetSoftbodyController(); }

    // Undoes Hang's changes to the magnets: the offset of the group goes back to zero and its pins
    // go on again. The pinned state that Hang gave the character is left alone.
    void Reset() {
        Controller().ResetMagnets();
        Controller().PinOffset(ParticleCategoryGroups::Fall, {});
        Controller().PinStatus(ParticleCategoryGroups::Fall, true);
    }

    void Hang() {
        character->SetPinnedState(PinnedState::Pinned);
        Controller().PinOffset(ParticleCategoryGroups::Fall, Axis::Up * 5.0f);
        // The whole group is let go first and the left foot pinned after it. The other way round,
        // the group call would also free the foot if it belongs to the group.
        Controller().PinStatus(ParticleCategoryGroups::Fall, false);
        Controller().PinStatus(ParticleCategory::LeftFoot, true);
    }

    Ref<WeaponItem> weapon;
    std::vector<Template> characters;

    Ref<Character> character;

    REFLECT(WorkbenchSoftbodyController, Component, weapon, characters)
};

REGISTER(WorkbenchSoftbodyController)

}  // namespace Brennik::Tolvik
