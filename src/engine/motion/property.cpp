/*
 * Resolves a name to one keyable thing on an object, and then moves its value in and out as a
 * Vec4. The constructor settles the member, kind and part once, and `Read` and `Write` only switch
 * on them. `FromKey` brings a key's numbers into the form that `Read` gives, `Blend` mixes two
 * such values, and the result can go straight to `Write`. Fields of other types bypass the Vec4
 * and take a node through `Assign`.
 */
#include "engine/motion/property.h"

namespace Brennik::Engine {
namespace {

// The Vec4 keeps w last, while the Quat constructor takes it first, so this and `Unpack` must
// change together.
Vec4 Pack(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
Quat Unpack(Vec4 value) { return {value.w, value.x, value.y, value.z}; }

}  // namespace

Vec4 ReadPose(const Object& object, PosePart part) {
    if (part == PosePart::Rotation) return Pack(object.LocalRotation());
    return {part == PosePart::Position ? object.LocalPosition() : object.LocalScale(), 0};
}

void WritePose(Object& object, PosePart part, Vec4 value) {
    // An exact comparison, so a value that is already in place never reaches the setters.
    if (value == ReadPose(object, part)) return;
    switch (part) {
        case PosePart::Position: return object.SetLocalPosition(value);
        case PosePart::Rotation: return object.SetLocalRotation(Unpack(value));
        case PosePart::Scale: return object.SetLocalScale(value);
    }
}

Vec4 Offset(PosePart part, Vec4 value, Vec3 offset) {
    // The offset stands on the right, which turns about the axes that `value` has already turned;
    // swapped, it would turn about the parent's.
    return part == PosePart::Rotation ? Pack(Unpack(value) * FromEuler(offset)) : value + Vec4(offset, 0);
}

Property::Property(Ref<Object> object, std::string_view name, const Node& where) : member(object) {
    if (name == "position" || name == "move") {
        part = PosePart::Position;
    } else if (name == "rotation" || name == "turn") {
        part = PosePart::Rotation;
    } else if (name == "scale") {
        part = PosePart::Scale;
    } else if (name == "active") {
        kind = Kind::Active;
    } else {
        FindField(object, name, where);
    }
}

// Gathers each name as it compares it, so that a failure can list them all. The first match wins:
// of two components of the same type, only the first can be reached.
void Property::FindField(Ref<Object> object, std::string_view name, const Node& where) {
    std::vector<std::string> valid{"position", "move", "rotation", "turn", "scale", "active"};
    for (const auto& component : object->ComponentList()) {
        const FieldList fields = component->Fields();
        for (const std::string& fieldName : fields.Names()) {
            if (valid.emplace_back(component->GetTypeInfo().Name() + "." + fieldName) != name) continue;
            member = component.get();
            field = *fields.Find(fieldName);
            // Tested by name before the types, so that `Write` goes through `SetEnabled` and
            // doesn't just store the bool.
            kind = fieldName == "enabled" ? Kind::Enabled
                   : field.As<bool>()     ? Kind::Bool
                   : field.As<float>()    ? Kind::Float
                   : field.As<Vec2>()     ? Kind::Vector2
                   : field.As<Vec3>()     ? Kind::Vector3
                   : field.As<Color>()    ? Kind::Colour
                                          : Kind::Other;
            return;
        }
    }
    where.FailUnknown("property", name, valid);
}

Vec4 Property::Read() const {
    switch (kind) {
        case Kind::Pose: return ReadPose(AsObject(), part);
        case Kind::Active: return Vec4(AsObject().IsActiveSelf());
        case Kind::Enabled:
        case Kind::Bool: return Vec4(*field.As<bool>());
        case Kind::Float: return Vec4(*field.As<float>());
        case Kind::Vector2: return {*field.As<Vec2>(), 0, 0};
        case Kind::Vector3: return {*field.As<Vec3>(), 0};
        case Kind::Colour: return field.As<Color>()->Rgba();
        case Kind::Other: break;
    }
    return {};
}

void Property::Write(Vec4 value) const {
    // Blending a switch from 0 to 1 turns it on halfway: 0.49 is still off, 0.5 is on.
    const bool on = value.x >= 0.5f;
    switch (kind) {
        case Kind::Pose: WritePose(AsObject(), part, value); break;
        case Kind::Active: AsObject().SetActive(on); break;
        case Kind::Enabled: AsComponent().SetEnabled(on); break;
        case Kind::Bool: *field.As<bool>() = on; break;
        case Kind::Float: *field.As<float>() = value.x; break;
        case Kind::Vector2: *field.As<Vec2>() = value; break;
        case Kind::Vector3: *field.As<Vec3>() = value; break;
        case Kind::Colour: *field.As<Color>() = {value.r, value.g, value.b, value.a}; break;
        case Kind::Other: break;
    }
}

// Only for a property that `FindField` found: otherwise the member is the object itself, and
// `AsComponent` casts without checking.
void Property::Assign(const Node& value) const { field.Read(value, {.owner = AsComponent().Owner().Get()}); }

Vec4 Property::FromKey(Vec4 key, Vec4 rest, bool isRelative) const {
    // A rest of (1, 2, 0) and a key of (0, 3, 0) give (1, 5, 0). Kinds without a pose part leave
    // `part` at Position, so they are added to as well, with w kept from `rest`.
    if (isRelative) return Offset(part, rest, key);
    return IsRotation() ? Pack(FromEuler(key)) : key;
}

Vec4 Property::Blend(Vec4 from, Vec4 to, float t) const {
    // Returns the target itself, so that the end is exact and free of rounding.
    if (t >= 1) return to;
    return IsRotation() ? Pack(Slerp(Unpack(from), Unpack(to), t)) : Lerp(from, to, t);
}

}  // namespace Brennik::Engine
