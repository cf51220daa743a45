#pragma once

#include "engine/render/mesh_data.h"
#include "shapes/form.h"
#include "shapes/skin.h"

namespace Brennik::Shapes {

/// One form of a shape on its way from a distance field to shaded triangles.
class Surface {
public:
    /// Meshes `form` finely. It may hide behind, and is shaded by, the other forms of `shape`.
    Surface(const Form& form, const Shape& shape, float shapeSize);

    size_t TriangleCount() const { return skin.triangles.size(); }
    /// Drops the triangles that matter less than `tolerance`, and those that are buried in another surface.
    void Simplify(float tolerance);
    /// Splits edges that are longer than `longestEdge`, or whose ends miss a shadow or a colour between them.
    void Refine(float longestEdge);
    /// Three shaded vertices for each triangle.
    std::vector<Engine::MeshVertex> Corners() const;

private:
    void CutAlongColorBorders();
    uint32_t RegionAt(glm::vec3 p);
    bool IsBuried(const Skin::Triangle& triangle) const;
    std::vector<glm::vec3> CornerNormals() const;
    float Openness(glm::vec3 p, glm::vec3 normal) const;
    glm::vec3 Washed(glm::vec3 color, glm::vec3 p) const;

    Form form;
    float cell;
    float shadowReach;
    std::vector<const Form*> neighbours;
    std::vector<Form> washes;      // its soft paint
    std::vector<Finish> finishes;  // by region
    Skin original;                 // each attempt at the budget starts from it
    Skin skin;
};

}  // namespace Brennik::Shapes
