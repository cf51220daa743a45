#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace Brennik::Engine {
class Material;
class Model;
class Texture;
}  // namespace Brennik::Engine

namespace Brennik::Tolvik {

/// One of the 256 tiles of the colour atlas, counted in rows from the top left.
class MatCapColor {
public:
    static constexpr int Size = 64;
    static constexpr int TileSize = 4;
    static constexpr int TilesPerRow = Size / TileSize;
    static constexpr int Offset = TileSize / 2;

    explicit MatCapColor(int index)
        : x(index % TilesPerRow * TileSize + Offset), y((TilesPerRow - 1 - index / TilesPerRow) * TileSize + Offset) {}

    Vec2 ToVector2() const { return Vec2(x, y) / float(Size); }
    Color ToColor(const Texture& matcapTexture) const;

private:
    int x;  // the tile's centre, in pixels from the bottom left
    int y;
};

/// A character's colour and material. Until it is given a colour, a figure wears the ones it was modelled in.
class CharacterVisuals : public Component {
public:
    void OnCreate() override;

    void SetColor(int index);
    /// A place in the colour atlas.
    void SetColor(Vec2 color);
    void SetMaterial(Ref<Material> material);
    /// Grey, whoever it is; see `MainColor`.
    Color GetColor() const { return Color::Grey; }
    /// The colour of its jelly, as it is shown.
    Color MainColor() const;
    /// The index that it was given, or else that of the tile most like its own colour.
    int ColorIndex() const;

private:
    std::optional<int> defaultColorIndex;
    Ref<Model> renderer;

    REFLECT(CharacterVisuals, Component, defaultColorIndex)
};

/// Marks the object under which a character's model sits, and turns it a little from the root's facing towards the
/// audience, as on a stage, so that a duellist seen from the side still shows its face.
class ModelContainer : public Component {
public:
    void OnCreate() override { OnUpdate(); }
    void OnUpdate() override;

private:
    // Degrees, when the root faces straight right or left. Raising the weapon twists the body, and facing left that is
    // away from the audience.
    float stageTurnRight = 0;
    float stageTurnLeft = 0;

    REFLECT(ModelContainer, Component, stageTurnRight, stageTurnLeft)
};

}  // namespace Brennik::Tolvik
