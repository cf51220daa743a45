/*
 * Derives the keys of two libraries, one from its templates' own identifiers and the other from
 * the fixed list of colour modes.
 */
#include "characters/character_library.h"

#include "characters/character.h"

namespace Brennik::Tolvik {

REGISTER(CharacterLibraryAsset)
REGISTER(ColorModeMaterialLibraryAsset)

void CharacterLibraryAsset::Refresh() {
    entries.keys.clear();
    for (const Template& value : Values()) entries.keys.push_back(value->GetComponent<Character>()->Identifier());
}

void ColorModeMaterialLibraryAsset::Refresh() {
    entries.keys.assign(ColorModes::All.begin(), ColorModes::All.end());
    // Materials already set keep their index; added modes get empty slots at the end, and surplus
    // slots are dropped.
    entries.values.resize(entries.keys.size());
}

}  // namespace Brennik::Tolvik
