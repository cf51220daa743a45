/*
 * Creates characters as children of their spawner, from a fixed template, a random list or a
 * roster. Where there is nothing to create, CreateItem logs an error and returns null, and Spawn
 * then records nothing.
 */
#include "props/spawners/character_spawner.h"

namespace Brennik::Tolvik {

REGISTER(CharacterSpawner)
REGISTER(RandomCharacterSpawner)
REGISTER(DynamicCharacterSpawner)

Ref<Character> AbstractCharacterSpawner::Create(const Template& original) {
    const Ref<Character> character = Instantiate<Character>(original, object->Position(), object->Rotation(), Owner());
    character->Owner()->SetName(original.Name());
    return character;
}

Ref<Character> RandomCharacterSpawner::CreateItem() {
    if (!templates.empty()) return Create(Random::Pick(templates));
    Log::Error("{} has no character to spawn", Name());
    return nullptr;
}

void DynamicCharacterSpawner::Select(Sponkler value) { sponkler = sponklers->Get(value) ? value : Sponkler::Any; }

Ref<Character> DynamicCharacterSpawner::CreateItem() {
    // Checks the stored choice again, since content can set it without Select; one that the roster
    // lacks becomes Any.
    Select(sponkler);
    // The draw is written back, so later spawns repeat it and ItemAdded names the character after
    // it.
    if (sponkler == Sponkler::Any) sponkler = Sponklers::Random();
    if (const Template original = sponklers->Get(sponkler)) return Create(original);
    Log::Error("Could not find any template for {0}", sponkler);
    return nullptr;
}

}  // namespace Brennik::Tolvik
