#pragma once

#include "common/sponkler.h"
#include "engine/render/material.h"
#include "engine/scene/template.h"
#include "framework/assets/resource_library.h"

namespace Brennik::Tolvik {

/// The template of each of the roster.
class CharacterLibraryAsset : public ResourceLibraryAsset<Sponkler, Template> {
public:
    /// Files each template under its own identifier.
    void Refresh();
};

/// The material of a character's skin in each colour mode.
class ColorModeMaterialLibraryAsset : public ResourceLibraryAsset<ColorMode, Ref<Material>> {
public:
    /// Files the materials under the colour modes, in order.
    void Refresh();
};

}  // namespace Brennik::Tolvik
