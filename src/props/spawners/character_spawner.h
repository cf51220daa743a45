#pragma once

#include "characters/character.h"
#include "characters/character_library.h"
#include "props/spawners/spawner.h"

namespace Brennik::Tolvik {

/// Spawns one character, as its child, each time it is activated, and destroys it when torn down.
class AbstractCharacterSpawner : public AbstractSpawner<Character> {
protected:
    void OnActivated() override { Spawn(); }
    void ItemAdded(Ref<Character>) override {}
    void ItemRemoved(Ref<Character> item) override { Destroy(item->Owner()); }

    /// A copy at the spawner's pose, named after the template.
    Ref<Character> Create(const Template& original);
};

/// Spawns the same character every time.
class CharacterSpawner : public AbstractCharacterSpawner {
protected:
    Ref<Character> CreateItem() override { return Create(template_); }

private:
    Template template_;

    REFLECT(CharacterSpawner, Component, template_)
};

/// Spawns any one of a list.
class RandomCharacterSpawner : public CharacterSpawner {
public:
    const std::vector<Template>& Templates() const { return templates; }
    void SetTemplate(std::vector<Template> value) { templates = std::move(value); }

protected:
    Ref<Character> CreateItem() override;

private:
    std::vector<Template> templates;

    REFLECT(RandomCharacterSpawner, CharacterSpawner, templates)
};

/// Spawns the selected one of the roster. With none selected it draws one, and keeps to that.
class DynamicCharacterSpawner : public AbstractCharacterSpawner {
public:
    void Select(Sponkler value);

protected:
    Ref<Character> CreateItem() override;
    void ItemAdded(Ref<Character> item) override { item->Owner()->SetName(NameOf(sponkler)); }

private:
    Sponkler sponkler = Sponkler::Any;
    Ref<CharacterLibraryAsset> sponklers;

    REFLECT(DynamicCharacterSpawner, Component, sponkler, sponklers)
};

}  // namespace Brennik::Tolvik
