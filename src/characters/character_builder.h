#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "characters/character.h"

namespace Brennik::Engine {
class Material;
}

namespace Brennik::Tolvik {

/// Changes something while it is being built.
template <class T>
class IExtender {
public:
    virtual ~IExtender() = default;
    virtual void Apply(Ref<T> context) = 0;
};

/// Turns a fresh copy of a character template into a working duellist, switched off for a game mode to switch on.
class CharacterBuilder {
public:
    explicit CharacterBuilder(Ref<Character> character) : character(character) {}

    /// The one thing that must be given.
    CharacterBuilder& Weapon(Ref<WeaponItem> value);
    /// Without one it is the local player's.
    CharacterBuilder& Input(std::shared_ptr<IInput> value);
    /// A place in the colour atlas; see `MatCapColor`.
    CharacterBuilder& Color(Vec2 value);
    CharacterBuilder& Material(Ref<Engine::Material> value);
    CharacterBuilder& Effects(Template value);
    /// Extenders run in order, once the input is bound and before there is a weapon or health.
    CharacterBuilder& Extend(std::shared_ptr<IExtender<Character>> extender);
    Ref<Character> Build();

private:
    Ref<Character> character;
    Ref<WeaponItem> weapon;
    std::shared_ptr<IInput> input;
    std::optional<Vec2> color;
    Ref<Engine::Material> overrideMaterial;
    Template effects;
    std::vector<std::shared_ptr<IExtender<Character>>> extenders;
};

}  // namespace Brennik::Tolvik
