#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shapes/primitives.h"

namespace Brennik::Shapes {

/// What a stretch of surface looks like.
struct Finish {
    glm::vec3 color{1};  // sRGB
    glm::vec3 topColor{1};
    float bottom = 0, top = 1;  // the heights between which `color` fades to `topColor`
    float gloss = 0;
    float tint = 1;
    float glow = 0;

    glm::vec3 ColorAt(float y) const { return glm::mix(color, topColor, glm::smoothstep(bottom, top, y)); }
    bool operator==(const Finish&) const = default;
};

/// What a form does to those before it.
enum class Role { Add, Cut, Clip, Paint };

/// A placed primitive, or a list of forms melted into one distance field.
struct Form {
    static Form Place(PrimitivePointer primitive, const glm::mat4& toShape);

    /// Appends a part to a list.
    void Take(Form part);

    float Distance(glm::vec3 p) const;
    /// The direction in which the distance grows, measured over `step`.
    glm::vec3 Normal(glm::vec3 p, float step) const;
    /// The point of the surface next to `p`, which must be within about `reach` of it.
    glm::vec3 Project(glm::vec3 p, float reach) const;
    /// The finish that shows at a point of the surface, soft paint apart.
    const Finish* FinishAt(glm::vec3 p) const;

    /// Calls `visit` for this form and every form in it.
    void ForEach(const auto& visit) const {
        visit(*this);
        for (const Form& part : parts) part.ForEach(visit);
    }

    PrimitivePointer primitive;
    glm::mat4 toLocal{1};
    float scale = 1;  // the least of the three, which keeps distances on the safe side
    std::vector<Form> parts;

    Extent extent;
    Role role = Role::Add;
    float blend = 0;     // the width of the fillet where it meets the forms before it
    float softness = 0;  // the width over which paint fades out
    float detail = 1;
    std::optional<Finish> finish;  // a cut without one shows the finish of what it cuts
    std::string area;              // the body area that it belongs to, if any
    std::string limb;              // it moves with the flesh that has the same label
};

/// Everything that a shape file describes.
struct Shape {
    std::vector<Form> surfaces;  // meshed one by one, so that they meet in crisp lines
    std::vector<Form> flesh;     // the primitives that have a body area
    std::map<std::string, glm::vec3> landmarks;
    int triangles = 0;  // the budget
};

}  // namespace Brennik::Shapes
