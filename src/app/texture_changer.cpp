/*
 * Dresses the shared materials in the textures of a level, which it loads once and keeps.
 */
#include "app/texture_changer.h"

#include "engine/core/log.h"
#include "engine/scene/type_info.h"

namespace Brennik::Tolvik {

void TextureChangeData::SetColorAtlas(int index) const {
    // Both lists must hold the index, so the atlas never changes without its matcap.
    if (index < 0 || index >= std::ssize(colorAtlasTextures) || index >= std::ssize(matCapTextures)) {
        return Log::Info("textures not assigned for this index ({})", index);
    }
    for (const Ref<Material>& material : colorAtlasMaterial) material->colors = colorAtlasTextures[index];
    for (const Ref<Material>& material : matCapMaterial) material->matcap = matCapTextures[index];
}

void TextureChanger::ChangeTextures(int level) {
    if (!data) data = LoadAsset<TextureChangeData>("campaign/level_textures");
    // Levels count from 1 and the lists from 0: level 1 takes entry 0, while level 0 gives -1 and
    // changes nothing.
    data->SetColorAtlas(level - 1);
}

REGISTER(TextureChangeData)

}  // namespace Brennik::Tolvik
