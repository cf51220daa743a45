#pragma once

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Brennik::Tolvik {

/// The colour atlas and the matcap of each level, and the shared materials that wear them.
class TextureChangeData final : public Asset {
public:
    /// An index without textures is logged and changes nothing.
    void SetColorAtlas(int index) const;

private:
    std::vector<Ref<Texture>> colorAtlasTextures;
    std::vector<Ref<Texture>> matCapTextures;
    std::vector<Ref<Material>> colorAtlasMaterial;
    std::vector<Ref<Material>> matCapMaterial;

    REFLECT(TextureChangeData, Asset, colorAtlasTextures, matCapTextures, colorAtlasMaterial, matCapMaterial)
};

/// Gives all characters and props the sheen of a level.
class TextureChanger {
public:
    void ChangeTextures(int level);

private:
    Ref<TextureChangeData> data;
};

}  // namespace Brennik::Tolvik
