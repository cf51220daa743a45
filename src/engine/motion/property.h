#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/component.h"

namespace Brennik::Engine {

enum class PosePart { Position, Rotation, Scale };

/// A part of an object's local pose as four numbers; a rotation is a quaternion.
Vec4 ReadPose(const Object& object, PosePart part);
void WritePose(Object& object, PosePart part, Vec4 value);
/// That part moved on by `offset`; for a rotation, by Euler angles about its own axes.
Vec4 Offset(PosePart part, Vec4 value, Vec3 offset);

/// Something that a clip can key, as up to four numbers: a part of a pose, a switch or a component's field.
class Property {
public:
    /// Fails at `where` for a name that the object doesn't have.
    Property(Ref<Object> object, std::string_view name, const Node& where);

    bool Exists() const { return bool(member); }
    /// False for a field of any other type than numbers, vectors, colours and switches, which can only be `Assign`ed.
    bool IsNumeric() const { return kind != Kind::Other; }
    Vec4 Read() const;
    void Write(Vec4 value) const;
    void Assign(const Node& value) const;
    /// What a key's numbers mean for this property, given its value at rest.
    Vec4 FromKey(Vec4 key, Vec4 rest, bool isRelative) const;
    Vec4 Blend(Vec4 from, Vec4 to, float t) const;

    bool operator==(const Property& other) const {
        return member == other.member && kind == other.kind && part == other.part && field.value == other.field.value;
    }

private:
    enum class Kind { Pose, Active, Enabled, Bool, Float, Vector2, Vector3, Colour, Other };

    void FindField(Ref<Object> object, std::string_view name, const Node& where);
    bool IsRotation() const { return kind == Kind::Pose && part == PosePart::Rotation; }
    Object& AsObject() const { return static_cast<Object&>(*member); }
    Component& AsComponent() const { return static_cast<Component&>(*member); }

    Ref<SceneMember> member;
    Kind kind = Kind::Pose;
    PosePart part = PosePart::Position;
    Field field{};
};

}  // namespace Brennik::Engine
