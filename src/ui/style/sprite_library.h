#pragma once

#include "engine/canvas/sprite.h"
#include "framework/assets/resource_library.h"

namespace Brennik::Tolvik {

/// How a sprite's name becomes its key: without a pattern, or as its last piece after a separator.
ENUMERATION(SpriteStringOptions, Replace, Split)

/// Sprites by key: the `entries` that it lists, then all of a `folder`, sorted and keyed by their names.
class SpriteResourceLibraryAsset final : public ResourceLibraryAsset<std::string, Ref<Sprite>> {
public:
    void OnValidate() override;

    /// Never one of the first two, which among the flags stand for no country.
    Ref<Sprite> Random() const;

private:
    std::string KeyOf(std::string name) const;

    std::string folder;
    SpriteStringOptions options = SpriteStringOptions::Replace;
    std::string replacePattern;
    std::string splitPattern;

    REFLECT(SpriteResourceLibraryAsset, ResourceLibraryAsset, folder, options, replacePattern, splitPattern)
};

}  // namespace Brennik::Tolvik
