/*
 * Moves reflected fields between objects and nodes. `FieldList` matches names to fields purely by
 * position and passes each value to its field's codec; the codecs for simple values, and helpers
 * for enumerations, lists and maps, follow below it. The context decides what a bad value does: a
 * strict read lets the `ContentError` through, while a lenient one stops it in `Field::Read`,
 * counts a misfit and goes on.
 */
#include "engine/core/reflection.h"

#include "engine/core/strings.h"

namespace Brennik::Engine {
namespace {

/// Calls `visit` with each name of a field list as the macro quotes it, until that returns true.
template <class Visit>
bool AnyName(std::string_view names, Visit visit) {
    while (!names.empty()) {
        // For `speed, target_` this visits `speed`, then `target`. The last name has no comma
        // after it, so both uses of `min` keep the positions within the text.
        const size_t comma = std::min(names.find(','), names.size());
        std::string_view name = Trim(names.substr(0, comma));
        if (name.ends_with('_')) name.remove_suffix(1);
        if (visit(name)) return true;
        names.remove_prefix(std::min(comma + 1, names.size()));
    }
    return false;
}

template <class Vector>
Node VectorNode(const Vector& vector) {
    Node node = Node::List();
    for (int i = 0; i < Vector::length(); ++i) node.Append(vector[i]);
    return node;
}

}  // namespace

bool Field::Read(const Node& node, const ReadContext& context) const {
    try {
        if (!node.IsNull()) {
            codec->read(value, node, context);
        } else if (!codec->takesNull) {
            // The value stays as it was and the read still returns true; only a caller that counts
            // misfits learns of this null.
            context.Misfit();
        }
        return true;
    } catch (const ContentError&) {
        // Nested fields come through here too, so in a lenient read the innermost one absorbs the
        // failure and the record around it keeps its other values.
        if (!context.lenient) throw;
        context.Misfit();
        return false;
    }
}

void FieldList::AddGroup(const char* names, const Field* added, int addedCount) {
    // `at` throws once a type outgrows the fixed arrays. Groups arrive base class first, and their
    // names and fields must stay in the same order.
    nameGroups.at(groupCount++) = names;
    for (int i = 0; i < addedCount; ++i) fields.at(count++) = added[i];
}

std::vector<std::string> FieldList::Names() const {
    std::vector<std::string> names;
    for (int group = 0; group < groupCount; ++group) {
        AnyName(nameGroups[group], [&](std::string_view name) {
            names.emplace_back(name);
            return false;
        });
    }
    return names;
}

std::optional<Field> FieldList::Find(std::string_view name) const {
    int index = 0;
    for (int group = 0; group < groupCount; ++group) {
        const bool found = AnyName(nameGroups[group], [&](std::string_view each) {
            // Counts across all groups and is already one past the match when the search stops:
            // with groups `a, b` and `c`, finding `c` leaves 3 and returns `fields[2]`.
            ++index;
            return each == name;
        });
        if (found) return fields[index - 1];
    }
    return std::nullopt;
}

void FieldList::Read(const Node& map, const ReadContext& context) const {
    if (map.IsNull()) return;
    // Content may give the first fields as a list, so `[1, 2]` sets the first two. A longer list,
    // or one in a lenient read, goes on to `MapSize` and fails there.
    if (map.IsList() && !context.lenient && map.Size() <= count) {
        for (int i = 0; i < map.Size(); ++i) fields[i].Read(map.At(i), context);
        return;
    }
    for (int i = 0, size = MapSize(map); i < size; ++i) {
        if (const std::optional<Field> field = Find(map.Keys()[i])) {
            field->Read(map.At(i), context);
        } else if (!context.lenient) {
            map.At(i).FailUnknown("field", map.Keys()[i], Names());
        }
    }
}

Node FieldList::Write() const {
    Node map = Node::Map();
    const std::vector<std::string> names = Names();
    // A type whose codec has no `Write` gives a null node here.
    for (int i = 0; i < count; ++i) map.Set(names[i], fields[i].codec->write(fields[i].value));
    return map;
}

void FieldList::CopyFrom(const FieldList& source, const CopyMap& copies) const {
    // Pairs fields by index alone, so both lists must come from the same type.
    for (int i = 0; i < count; ++i) fields[i].codec->copy(fields[i].value, source.fields[i].value, copies);
}

void ValueCodec<bool>::Read(bool& value, const Node& node, const ReadContext&) { value = node.AsBool(); }
Node ValueCodec<bool>::Write(const bool& value) { return value; }
void ValueCodec<float>::Read(float& value, const Node& node, const ReadContext&) { value = node.AsFloat(); }
Node ValueCodec<float>::Write(const float& value) { return value; }
void ValueCodec<double>::Read(double& value, const Node& node, const ReadContext&) { value = node.AsDouble(); }
Node ValueCodec<double>::Write(const double& value) { return value; }
void ValueCodec<Vec2>::Read(Vec2& value, const Node& node, const ReadContext&) { value = node.AsVec2(); }
Node ValueCodec<Vec2>::Write(const Vec2& value) { return VectorNode(value); }
void ValueCodec<Vec3>::Read(Vec3& value, const Node& node, const ReadContext&) { value = node.AsVec3(); }
Node ValueCodec<Vec3>::Write(const Vec3& value) { return VectorNode(value); }
void ValueCodec<Vec4>::Read(Vec4& value, const Node& node, const ReadContext&) { value = node.AsVec4(); }
Node ValueCodec<Vec4>::Write(const Vec4& value) { return VectorNode(value); }
// Nodes hold Euler angles, so a rotation may come back as different angles that mean the same
// turn.
void ValueCodec<Quat>::Read(Quat& value, const Node& node, const ReadContext&) { value = FromEuler(node.AsVec3()); }
Node ValueCodec<Quat>::Write(const Quat& value) { return VectorNode(ToEuler(value)); }
void ValueCodec<Node>::Read(Node& value, const Node& node, const ReadContext&) { value = node; }
Node ValueCodec<Node>::Write(const Node& value) { return value; }

void ValueCodec<std::string>::Read(std::string& value, const Node& node, const ReadContext& context) {
    // Makes a value of another kind a misfit in saves, which leaves the string untouched.
    if (context.lenient && !node.IsText()) node.Fail("expected a text");
    value = node.AsText();
}
Node ValueCodec<std::string>::Write(const std::string& value) { return value; }

void ValueCodec<Bounds>::Read(Bounds& value, const Node& node, const ReadContext&) {
    node.ExpectKeys({"center", "size", "extents"});
    if (node.Has("center")) value.center = node["center"].AsVec3();
    // Halved because bounds store extents: a size of [2, 4, 6] gives [1, 2, 3]. If `extents` is
    // given as well, it is read last and wins. Keys that are absent keep their old values.
    if (node.Has("size")) value.extents = node["size"].AsVec3() / 2.0f;
    if (node.Has("extents")) value.extents = node["extents"].AsVec3();
}
Node ValueCodec<Bounds>::Write(const Bounds& value) {
    Node node;
    node.Set("center", VectorNode(value.center));
    node.Set("extents", VectorNode(value.extents));
    return node;
}

int ReadEnumeration(const EnumerationTable& table, const Node& node, const ReadContext& context) {
    if (context.lenient) return node.AsInt();
    // A number is turned into its name and looked up again, so both forms pass the same check.
    const std::string name = node.IsNumber() ? table.NameOf(node.AsInt()) : node.AsText();
    if (const std::optional<int> value = table.ValueOf(name)) return *value;
    // This has to throw, as no value is returned after it.
    node.FailUnknown("value", name, table.names);
}

const std::vector<Node>& ListItems(const Node& node) {
    // The list codecs call this before they change their target, so a node of another kind leaves
    // the old items in place.
    if (!node.IsList()) node.Fail("expected a list");
    return node.Items();
}

Node KeyNode(const Node& map, int index, bool asText) {
    const std::string& text = map.Keys()[index];
    // Keys are stored as text, so those made only of digits, signs and dots become numbers again
    // for codecs that expect one: `-3` does, `1e5` doesn't. Maps with string keys ask for text,
    // because a lenient string read would refuse the key `12` as a number.
    const bool isNumber = !asText && text.find_first_not_of("-.0123456789") == std::string::npos;
    Node key(isNumber ? Node::Kind::Number : Node::Kind::Text, text);
    // Keys carry no place of their own, so errors about one point at its value.
    key.SetSource(map.At(index));
    return key;
}

int MapSize(const Node& node) {
    // Checked before the map codec clears its target, which therefore survives a node of another
    // kind.
    if (!node.IsMap()) node.Fail("expected a map");
    return node.Size();
}

}  // namespace Brennik::Engine
