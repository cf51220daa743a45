/*
 * Hands a draw list the shape with its object's matrix and colours. Without a shape `Submit` adds
 * nothing and `WorldBounds` is empty; `Describe` dereferences those bounds, so it needs that check
 * made first.
 */
#include "engine/render/model.h"

#include "engine/render/passes/draw_list.h"

namespace Brennik::Engine {

REGISTER(Model)

Color Model::MainColor() const {
    const Color color = Paint();
    // With a paint alpha of 0.25, three quarters of the shape's own colour stay; the tint then
    // multiplies the mix.
    return (Lerp(shape ? shape->MainColor() : Color::White, color, color.a) * Tint()).WithAlpha(1);
}

std::optional<Bounds> Model::WorldBounds() const {
    if (!shape) return std::nullopt;
    return shape->LocalBounds().Transformed(object->Matrix());
}

void Model::Submit(DrawList& list) const {
    if (shape) list.meshes.push_back(Describe());
}

MeshDraw Model::Describe() const {
    // A negative determinant means an odd number of flipped axes: a scale of (-1, 1, 1) is
    // mirrored, (-1, -1, 1) is not.
    return {
        .mesh = shape.Get(),
        .material = material ? material.Get() : &Material::Default(),
        .toWorld = object->Matrix(),
        .bounds = *WorldBounds(),
        .tint = Tint().Rgba(),
        .paint = Paint().Rgba(),
        .mirrored = glm::determinant(Mat3(object->Matrix())) < 0,
        .castsShadow = castsShadow,
        .receivesShadow = receivesShadow,
    };
}

Color Model::Paint() const {
    return textureOffset && material && material->colors ? material->colors->Sample(*textureOffset) : paint;
}

}  // namespace Brennik::Engine
