/*
 * Computes signed distances, negative inside, for solids made of primitives and nested parts.
 * Place makes a leaf from a primitive, and Take adds parts to a form, which then act in that order
 * on a running distance. Normal and Project sample this distance to find directions and the
 * surface, and FinishAt follows the same sequence to tell which part's finish shows.
 */
#include "shapes/form.h"

#include <algorithm>

namespace Brennik::Shapes {

using glm::vec3;

namespace {

constexpr float faraway = 1e9f;

float SmoothMin(float a, float b, float blend) {
    // For a and b of 1 and a blend of 0.4 the result is 0.9, the deepest dip, a quarter of the
    // blend. With a blend of 0 overlap is never positive, so nothing is divided by zero.
    const float overlap = blend - std::abs(a - b);
    return std::min(a, b) - (overlap > 0 ? overlap * overlap / (4 * blend) : 0);
}

/// The distance once `part` has acted on a field whose distance at `p` is `before`.
float Apply(const Form& part, vec3 p, float before) {
    // A part beyond this reach can't change the result, provided its extent encloses it: with
    // before at 2 and a blend of 0.5, a box 3 away is skipped. The max keeps a negative reach from
    // ruling out points in the box itself.
    const auto isWithin = [&](float reach) { return part.extent.DistanceTo(p) <= std::max(reach + part.blend, 0.0f); };
    switch (part.role) {
        case Role::Add: return isWithin(before) ? SmoothMin(before, part.Distance(p), part.blend) : before;
        case Role::Cut: return isWithin(-before) ? -SmoothMin(-before, part.Distance(p), part.blend) : before;
        // There is no test of the box here, as a clip takes away everything outside it, however
        // far off.
        case Role::Clip: return -SmoothMin(-before, -part.Distance(p), part.blend);
        case Role::Paint: break;
    }
    return before;
}

/// Samples the corners of a tetrahedron: xyz is the gradient and w the distance.
glm::vec4 Probe(const Form& form, vec3 p, float step) {
    // The corners sum to zero, so the constant part of the field cancels in xyz, and four samples
    // suffice for the gradient.
    glm::vec4 sum(0);
    for (const vec3& corner : {vec3(1, -1, -1), vec3(-1, -1, 1), vec3(-1, 1, -1), vec3(1, 1, 1)})
        sum += glm::vec4(corner / step, 1) * form.Distance(p + corner * step);
    return sum / 4.0f;
}

}  // namespace

Form Form::Place(PrimitivePointer primitive, const glm::mat4& toShape) {
    Form form;
    form.toLocal = glm::inverse(toShape);
    // The least stretch keeps distances from being overstated: stretches of 2, 1 and 1 along the
    // axes give 1.
    form.scale = std::min({glm::length(toShape[0]), glm::length(toShape[1]), glm::length(toShape[2])});
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the number choose the sides: 5 is high x, low y, high z.
        const glm::bvec3 side(corner & 1, corner & 2, corner & 4);
        const vec3 placed = toShape * glm::vec4(glm::mix(primitive->extent.low, primitive->extent.high, side), 1);
        form.extent.Add({placed, placed});
    }
    form.primitive = std::move(primitive);
    return form;
}

void Form::Take(Form part) {
    // A smooth join bulges beyond the surfaces, so the box gets some room. Cuts and clips only
    // take away, so they leave it alone.
    if (part.role == Role::Add) extent.Add(part.extent.Grown(part.blend / 2));
    parts.push_back(std::move(part));
}

float Form::Distance(vec3 p) const {
    if (primitive) return primitive->Distance(toLocal * glm::vec4(p, 1)) * scale;
    float distance = faraway;
    for (const Form& part : parts) distance = Apply(part, p, distance);
    return distance;
}

vec3 Form::Normal(vec3 p, float step) const {
    const vec3 gradient = Probe(*this, p, step);
    // Where the gradient vanishes, normalizing would divide by zero, so up stands in.
    return glm::length(gradient) > 1e-6f ? glm::normalize(gradient) : vec3(0, 1, 0);
}

vec3 Form::Project(vec3 p, float reach) const {
    const glm::vec4 probe = Probe(*this, p, reach * 0.05f);
    const float slope = glm::length(vec3(probe));
    // Dividing by the slope corrects a field that isn't a true distance: 0.2 at a slope of 0.5
    // moves the point by 0.4, if reach allows it. In a flat field the point stays put.
    return slope > 1e-3f ? p - vec3(probe) / slope * std::clamp(probe.w / slope, -reach, reach) : p;
}

// The pointer leads into this form or its parts, so it must not outlive them or be kept across a
// Take.
const Finish* Form::FinishAt(vec3 p) const {
    if (primitive) return finish ? &*finish : nullptr;
    const Finish* shown = nullptr;
    float distance = faraway;
    for (const Form& part : parts) {
        if (part.softness > 0) continue;
        const float own = part.Distance(p);
        // Compared before Apply changes the distance: a part shows where it would set the distance
        // itself, and paint shows inside its own volume.
        const bool shows = part.role == Role::Add    ? own < distance
                           : part.role == Role::Cut  ? -own > distance
                           : part.role == Role::Clip ? own > distance
                                                     : own < 0;
        // A part that shows but has no finish leaves the earlier one in place.
        if (const Finish* finish = shows ? part.FinishAt(p) : nullptr) shown = finish;
        distance = Apply(part, p, distance);
    }
    return shown;
}

}  // namespace Brennik::Shapes
