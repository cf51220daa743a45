/*
 * Fills a sprite library from a folder and derives the keys from the sprites' names. On validation
 * the folder's sprites are appended behind the listed entries, with keys and values pushed in
 * pairs so that their indices stay matched.
 */
#include "ui/style/sprite_library.h"

#include "engine/core/random.h"
#include "engine/scene/component.h"

namespace Brennik::Tolvik {

void SpriteResourceLibraryAsset::OnValidate() {
    if (folder.empty()) return;
    for (const std::string& name : Sprite::Names(folder)) {
        entries.keys.push_back(KeyOf(name));
        entries.values.push_back(Sprite::Require(folder + "/" + name));
    }
}

Ref<Sprite> SpriteResourceLibraryAsset::Random() const { return Values().at(Random::Range(2, int(Values().size()))); }

std::string SpriteResourceLibraryAsset::KeyOf(std::string name) const {
    if (options == SpriteStringOptions::Split) {
        // `find_last_of` looks for a single character out of `splitPattern`: with "_", "flag_fr"
        // becomes "fr". A name without a separator gets an empty key.
        const size_t last = name.find_last_of(splitPattern);
        return last == std::string::npos ? "" : name.substr(last + 1);
    }
    // An empty pattern would match at every position and erase nothing, so the loop would never
    // end.
    if (replacePattern.empty()) return name;
    for (size_t at = 0; (at = name.find(replacePattern, at)) != std::string::npos;) {
        name.erase(at, replacePattern.size());
    }
    return name;
}

REGISTER(SpriteResourceLibraryAsset)

}  // namespace Brennik::Tolvik
