/*
 * Gathers the parts of a duellist and applies them in `Build` in one fixed order. The setters only
 * store, so they can be called in any order; a repeated one replaces the earlier value, while
 * extenders add up.
 */
#include "characters/character_builder.h"

#include "characters/look/character_visuals.h"
#include "platform/input/local_player_input.h"

namespace Brennik::Tolvik {

CharacterBuilder& CharacterBuilder::Weapon(Ref<WeaponItem> value) {
    weapon = value;
    return *this;
}

CharacterBuilder& CharacterBuilder::Input(std::shared_ptr<IInput> value) {
    input = std::move(value);
    return *this;
}

CharacterBuilder& CharacterBuilder::Color(Vec2 value) {
    color = value;
    return *this;
}

CharacterBuilder& CharacterBuilder::Material(Ref<Engine::Material> value) {
    overrideMaterial = value;
    return *this;
}

CharacterBuilder& CharacterBuilder::Effects(Template value) {
    effects = value;
    return *this;
}

CharacterBuilder& CharacterBuilder::Extend(std::shared_ptr<IExtender<Character>> extender) {
    extenders.push_back(std::move(extender));
    return *this;
}

Ref<Character> CharacterBuilder::Build() {
    character->SetInput(input ? input : std::make_shared<LocalPlayerInput>());
    for (const auto& extender : extenders) extender->Apply(character);
    // Colour and material come after the extenders, so a given one has the last word over theirs.
    if (color) character->Visuals()->SetColor(*color);
    if (overrideMaterial) character->Visuals()->SetMaterial(overrideMaterial);
    character->InitializeWeapon(weapon);
    character->SetCharacterParticleEffects(effects);
    character->Initialize();
    character->SetShooting(false);
    // `Initialize` switches god mode on, so this has to follow it, or the duellist would start out
    // shielded.
    character->SetGodModeEnabled(false);
    return character;
}

}  // namespace Brennik::Tolvik
