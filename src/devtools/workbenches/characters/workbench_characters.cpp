/*
 * Setup activates each character spawner in the scene, builds a character on its first target and
 * keeps it in a list. The keys then walk that list to change colours or materials, so they do
 * nothing while it is empty. Colour index and colour mode are kept between presses, and the random
 * keys leave both alone. The particle picker's two events switch the ground check of the first
 * character only.
 */
#include "characters/character_builder.h"
#include "characters/footing/ground_check.h"
#include "characters/jelly/softbody_controller.h"
#include "characters/look/character_visuals.h"
#include "devtools/workbenches/characters/particle_picker.h"
#include "devtools/workbenches/workbench.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/softbody/soft_body.h"
#include "props/spawners/character_spawner.h"
#include "stage/camera/duel_camera.h"

namespace Brennik::Tolvik {

/// Shows the scene's characters in every colour, and lets the pointer pull at them.
class WorkbenchCharacters : public AbstractWorkbench {
public:
    Routine Setup() override {
        for (const Ref<CharacterSpawner>& spawner : Scenes::FindAll<CharacterSpawner>()) {
            spawner->Activate();
            const Ref<Character> character = CharacterBuilder(spawner->FirstTarget())
                                                 .Weapon(weapon)
                                                 .Color(MatCapColor(colorIndex).ToVector2())
                                                 .Material(MaterialOf(characterColorMode))
                                                 .Build();
            character->SetShooting(true);
            if (duelCamera) {
                duelCamera->AddTarget(DuelCameraAngle::Gameplay,
                                      {character->GetSoftbodyController()->Actor()->Owner()});
            }
            characters.push_back(character);
        }
        // Subscribed after the loop, when the characters the handlers look for are already in the
        // list.
        particlePicker->OnParticlePicked.Add(this, &WorkbenchCharacters::OnParticlePicked);
        particlePicker->OnParticleReleased.Add(this, &WorkbenchCharacters::OnParticleReleased);
        co_return;
    }

    std::vector<WorkbenchAction> Actions() override {
        return {
            {Key::C, [this] { RandomColor(); }, "Random color"},
            {Key::Left, [this] { SetColorIndex(std::max(0, colorIndex - 1)); }, "Previous color"},
            {Key::Right, [this] { SetColorIndex(colorIndex + 1); }, "Next color"},
            {Key::G, [this] { ToggleGradient(); }, "Toggle gradient"},
            {Key::R, [this] { RandomColorMode(); }, "Random color mode"},
        };
    }

private:
    /// None when the scene gives no material for that mode, and the character keeps the one it has.
    Ref<Material> MaterialOf(ColorMode mode) const {
        // The mode's number is the index: a list of three materials serves modes 0 to 2, and mode
        // 3 falls through to the warning.
        if (size_t(mode) < characterMaterials.size()) return characterMaterials[size_t(mode)];
        Log::Warning("There is no material for the colour mode {}", mode);
        return {};
    }

    void SetMaterial(const Ref<Character>& character, ColorMode mode) const {
        if (const Ref<Material> material = MaterialOf(mode)) character->Visuals()->SetMaterial(material);
    }

    // Each character draws its own first coordinate, while the second stays at 0.95. The colour
    // index is not touched, so the next arrow key steps on from the last indexed colour.
    void RandomColor() {
        for (const Ref<Character>& character : characters) character->Visuals()->SetColor(Vec2(Random::Value(), 0.95f));
    }

    // The left key clamps at 0 before it calls this: from 1 it passes 0, and from 0 it passes 0
    // again.
    void SetColorIndex(int value) {
        colorIndex = value;
        for (const Ref<Character>& character : characters)
            character->Visuals()->SetColor(MatCapColor(value).ToVector2());
    }

    void ToggleGradient() {
        // Stepped once before the loop, so that all characters end up in the same mode.
        characterColorMode = ColorModes::Next(characterColorMode);
        for (const Ref<Character>& character : characters) SetMaterial(character, characterColorMode);
    }

    void RandomColorMode() {
        for (const Ref<Character>& character : characters) {
            // Drawn inside the loop, so characters can differ. The shared mode stays as it is, and
            // the next toggle goes on from there.
            const ColorMode mode = ColorModes::Random();
            Log::Info("{} {}", character->Name(), mode);
            SetMaterial(character, mode);
        }
    }

    void OnParticlePicked() { SetGroundCheck(false); }
    void OnParticleReleased() { SetGroundCheck(true); }
    void SetGroundCheck(bool enabled) {
        // Calling front() on an empty list is undefined, and the list is empty in a scene without
        // spawners.
        if (characters.empty()) return;
        if (const Ref<IGroundCheck> check = characters.front()->GetComponent<IGroundCheck>())
            check->SetEnabled(enabled);
    }

    Ref<WeaponItem> weapon;
    Ref<ParticlePicker> particlePicker;
    Ref<DuelCamera> duelCamera;  // optional
    int colorIndex = 232;
    std::vector<Ref<Material>> characterMaterials;  // by colour mode
    ColorMode characterColorMode = ColorMode::Default;

    std::vector<Ref<Character>> characters;

    REFLECT(WorkbenchCharacters, Component, weapon, particlePicker, duelCamera, colorIndex, characterMaterials,
            characterColorMode)
};

REGISTER(WorkbenchCharacters)

}  // namespace Brennik::Tolvik
