#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace Brennik::Engine {

struct MeshDraw;

/// Shows a baked shape at its object.
class Model : public Renderer {
public:
    Ref<Mesh> GetShape() const { return shape; }
    void SetShape(Ref<Mesh> value) { shape = value; }
    Ref<Material> GetMaterial() const { return material; }
    void SetMaterial(Ref<Material> value) { material = value; }

    /// Turns the shape's main colour into this one, by its alpha. Lighter and darker parts stay so, and those that
    /// can't be painted stay as they are.
    void SetPaint(Color color) { paint = color; }
    /// "_TextureOffset": paints it with the colour at that place of its material's atlas, if there is an atlas.
    void SetTextureOffset(Vec2 offset) { textureOffset = offset; }
    std::optional<Vec2> TextureOffset() const { return textureOffset; }
    /// The shape's main colour as it is shown.
    Color MainColor() const;
    void SetCastsShadow(bool value) { castsShadow = value; }

    std::optional<Bounds> WorldBounds() const override;
    void Submit(DrawList& list) const override;

protected:
    MeshDraw Describe() const;

private:
    Color Paint() const;

    Ref<Mesh> shape;
    Ref<Material> material;
    Color paint = Color::Clear;
    std::optional<Vec2> textureOffset;
    bool castsShadow = true;
    bool receivesShadow = true;

    REFLECT(Model, Renderer, shape, material, paint, textureOffset, castsShadow, receivesShadow)
};

}  // namespace Brennik::Engine
