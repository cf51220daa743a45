/*
 * Colours a character's model by shifting its texture offset to a tile of the colour atlas, and
 * can find the tile for a model that was never given an index. It also turns the model container a
 * little, depending on which way its parent faces.
 */
#include "characters/look/character_visuals.h"

#include "engine/render/skinned_model.h"

namespace Brennik::Tolvik {

REGISTER(CharacterVisuals)
REGISTER(ModelContainer)

Color MatCapColor::ToColor(const Texture& matcapTexture) const { return matcapTexture.Pixel(x, y); }

void CharacterVisuals::OnCreate() {
    renderer = GetInChildren<SkinnedModel>();
    if (defaultColorIndex) SetColor(*defaultColorIndex);
}

void CharacterVisuals::SetColor(int index) {
    defaultColorIndex = index;
    // Index 17 is column 1 of row 1: x is 1 * 4 + 2 = 6, y is (15 - 1) * 4 + 2 = 58, so the offset
    // is (6/64, 58/64).
    SetColor(MatCapColor(index).ToVector2());
}

void CharacterVisuals::SetColor(Vec2 color) { renderer->SetTextureOffset(color); }
void CharacterVisuals::SetMaterial(Ref<Material> material) { renderer->SetMaterial(material); }
Color CharacterVisuals::MainColor() const { return renderer->MainColor(); }

int CharacterVisuals::ColorIndex() const {
    if (defaultColorIndex) return *defaultColorIndex;
    const Texture& atlas = *renderer->GetMaterial()->colors;
    const Vec3 own = MainColor().Rgb();
    const auto difference = [&](int index) { return glm::distance(MatCapColor(index).ToColor(atlas).Rgb(), own); };
    int best = 0;
    for (int index = 1; index < MatCapColor::TilesPerRow * MatCapColor::TilesPerRow; ++index) {
        // Strictly less, so of equally close tiles the lowest index wins.
        if (difference(index) < difference(best)) best = index;
    }
    return best;
}

void ModelContainer::OnUpdate() {
    const float facing = object->Parent()->Forward().x;
    // `facing` also scales the angle, so the turn passes through zero as the parent swings round
    // and doesn't jump. Its sign carries over: at -1, a `stageTurnLeft` of 20 gives -20 degrees.
    object->SetLocalRotation(AngleAxis((facing > 0 ? stageTurnRight : stageTurnLeft) * facing, Axis::Up));
}

}  // namespace Brennik::Tolvik
