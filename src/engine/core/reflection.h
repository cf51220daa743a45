#pragma once

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enumeration.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

/// Lists the fields that content sets, a template's copies inherit and JSON stores, after those of `Base`.
/// It comes last in the class. A trailing underscore is no part of a field's name.
#define REFLECT(Type, Base, ...)                                \
public:                                                         \
    template <class List>                                       \
    void ListFields(List& fieldList) {                          \
        static_assert(std::is_base_of_v<Base, Type>);           \
        Base::ListFields(fieldList);                            \
        fieldList.Add(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
    }

/// The same for a record without a reflected base.
#define REFLECT_RECORD(...)                                     \
public:                                                         \
    template <class List>                                       \
    void ListFields(List& fieldList) {                          \
        fieldList.Add(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
    }

namespace Brennik::Engine {

class Object;
class CopyMap;

struct ReadContext {
    /// For saves and the wire: unknown keys are ignored and a value that doesn't fit leaves its field as it was.
    bool lenient = false;
    /// The object that paths to other objects start from, if any.
    Object* owner = nullptr;
    /// Counts the values that a lenient read left out, if given, nulls in the place of values that can't be null
    /// among them.
    int* misfits = nullptr;

    void Misfit() const {
        if (misfits) ++*misfits;
    }
};

/// How one type is read, written and copied, with the type erased.
struct Codec {
    void (*read)(void* value, const Node& node, const ReadContext& context);
    Node (*write)(const void* value);
    void (*copy)(void* to, const void* from, const CopyMap& copies);
    /// Whether null is one of the type's own values when written, rather than one of another kind.
    bool takesNull;
};

/// Null is written for an empty optional, for a number that isn't finite and for a null node; it is never written
/// for anything else.
template <class T>
inline constexpr bool TakesNull = std::is_floating_point_v<T> || std::is_same_v<T, Node>;
template <class T>
inline constexpr bool TakesNull<std::optional<T>> = true;
template <class T>
inline constexpr bool TakesNull<std::unique_ptr<T>> = true;

/// Gives a type `Read`, and maybe `Write` and `Copy`. A type with `static T FromNode(const Node&)`, and maybe
/// `Node ToNode() const`, needs no specialisation.
template <class T>
struct ValueCodec {
    static void Read(T& value, const Node& node, const ReadContext&) { value = T::FromNode(node); }
    static Node Write(const T& value)
        requires requires { value.ToNode(); }
    {
        return value.ToNode();
    }
};

template <class T>
inline constexpr Codec CodecOf{
    [](void* value, const Node& node, const ReadContext& context) {
        ValueCodec<T>::Read(*static_cast<T*>(value), node, context);
    },
    [](const void* value) {
        if constexpr (requires(const T& typed) { ValueCodec<T>::Write(typed); }) {
            return ValueCodec<T>::Write(*static_cast<const T*>(value));
        } else {
            return Node();
        }
    },
    [](void* to, const void* from, const CopyMap& copies) {
        if constexpr (requires(T& typed) { ValueCodec<T>::Copy(typed, typed, copies); }) {
            ValueCodec<T>::Copy(*static_cast<T*>(to), *static_cast<const T*>(from), copies);
        } else {
            *static_cast<T*>(to) = *static_cast<const T*>(from);
        }
    },
    TakesNull<T>,
};

/// One reflected field of one instance.
struct Field {
    void* value;
    const Codec* codec;

    /// Null when the field has another type.
    template <class T>
    T* As() const {
        return codec == &CodecOf<T> ? static_cast<T*>(value) : nullptr;
    }
    /// Null keeps the value, and is a misfit for a type that never writes it. False when a lenient read met something
    /// that doesn't fit.
    bool Read(const Node& node, const ReadContext& context) const;
};

/// The reflected fields of one instance, in declaration order.
class FieldList {
public:
    template <class... Values>
    void Add(const char* names, Values&... values) {
        const std::array<Field, sizeof...(Values)> added{Field{&values, &CodecOf<Values>}...};
        AddGroup(names, added.data(), int(added.size()));
    }

    std::vector<std::string> Names() const;
    std::optional<Field> Find(std::string_view name) const;
    void Read(const Node& map, const ReadContext& context) const;
    Node Write() const;
    void CopyFrom(const FieldList& source, const CopyMap& copies) const;

private:
    void AddGroup(const char* names, const Field* added, int addedCount);

    // Fixed, because instantiating lists the fields of every component twice.
    std::array<Field, 96> fields;
    std::array<const char*, 12> nameGroups;
    int count = 0;
    int groupCount = 0;
};

template <class T>
concept Record = requires(T& record, FieldList& list) { record.ListFields(list); };

template <Record T>
FieldList FieldsOf(const T& record) {
    FieldList list;
    const_cast<T&>(record).ListFields(list);
    return list;
}

/// Reads content, strictly.
template <class T>
T FromNode(const Node& node, T value = {}) {
    Field{&value, &CodecOf<T>}.Read(node, {});
    return value;
}
/// Reads what came from outside over `value`, keeping whatever can be kept. False when nothing fitted.
template <class T>
bool ReadLeniently(T& value, const Node& node) {
    return !node.IsNull() && Field{&value, &CodecOf<T>}.Read(node, {.lenient = true});
}
/// Whether what came from outside reads into a new T without leaving out anything it has of T's.
template <class T>
bool ReadsWhole(const Node& node) {
    T value{};
    int misfits = 0;
    Field{&value, &CodecOf<T>}.Read(node, {.lenient = true, .misfits = &misfits});
    return !node.IsNull() && misfits == 0;
}
template <class T>
Node ToNode(const T& value) {
    return CodecOf<T>.write(&value);
}
/// Compact, in declaration order, enumerations as numbers.
template <class T>
std::string ToJson(const T& value) {
    return ToJsonText(ToNode(value));
}
/// False, with `value` untouched, for text that isn't JSON of this kind.
template <class T>
bool FromJson(std::string_view text, T& value) {
    const std::optional<Node> node = ParseJson(text);
    return node && ReadLeniently(value, *node);
}

#define BRENNIK_DECLARE_CODEC(T)                                     \
    template <>                                                      \
    struct ValueCodec<T> {                                           \
        static void Read(T& value, const Node&, const ReadContext&); \
        static Node Write(const T& value);                           \
    };
BRENNIK_DECLARE_CODEC(bool)
BRENNIK_DECLARE_CODEC(float)
BRENNIK_DECLARE_CODEC(double)
BRENNIK_DECLARE_CODEC(std::string)
BRENNIK_DECLARE_CODEC(Vec2)
BRENNIK_DECLARE_CODEC(Vec3)
BRENNIK_DECLARE_CODEC(Vec4)
BRENNIK_DECLARE_CODEC(Quat)    // Euler angles in degrees
BRENNIK_DECLARE_CODEC(Bounds)  // {center, size} or {center, extents}
BRENNIK_DECLARE_CODEC(Node)
#undef BRENNIK_DECLARE_CODEC

template <std::integral T>
struct ValueCodec<T> {
    static void Read(T& value, const Node& node, const ReadContext&) {
        constexpr auto max = int64_t(std::min<uint64_t>(std::numeric_limits<T>::max(), INT64_MAX));
        value = T(std::clamp<int64_t>(node.AsInt64(), std::numeric_limits<T>::min(), max));
    }
    static Node Write(T value) { return int64_t(value); }
};

/// Content gives a name or a number; saves give numbers, and keep those that have no name.
int ReadEnumeration(const EnumerationTable& table, const Node& node, const ReadContext& context);

template <Enumeration E>
struct ValueCodec<E> {
    static void Read(E& value, const Node& node, const ReadContext& context) {
        value = E(ReadEnumeration(TableOf<E>(), node, context));
    }
    static Node Write(E value) { return int(value); }
};

/// Content may also write a record as the list of its first fields, or in a short form that its `FromNode` reads.
template <Record T>
struct ValueCodec<T> {
    static void Read(T& value, const Node& node, const ReadContext& context) {
        if constexpr (requires { value = T::FromNode(node); }) {
            if (!node.IsMap() && !context.lenient) return void(value = T::FromNode(node));
        }
        FieldsOf(value).Read(node, context);
    }
    static Node Write(const T& value) { return FieldsOf(value).Write(); }
    static void Copy(T& to, const T& from, const CopyMap& copies) { FieldsOf(to).CopyFrom(FieldsOf(from), copies); }
};

/// The items of a list; fails for anything else.
const std::vector<Node>& ListItems(const Node& node);

template <class List>
struct ListCodec {
    static constexpr const Codec& item = CodecOf<typename List::value_type>;

    static Node Write(const List& list) {
        Node node = Node::List();
        for (const auto& value : list) node.Append(item.write(&value));
        return node;
    }
    static void Copy(List& to, const List& from, const CopyMap& copies) {
        if constexpr (requires { to.clear(); }) to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) item.copy(&to[i], &from[i], copies);
    }
};

template <class T>
struct ValueCodec<std::vector<T>> : ListCodec<std::vector<T>> {
    static void Read(std::vector<T>& list, const Node& node, const ReadContext& context) {
        const std::vector<Node>& items = ListItems(node);
        list.clear();
        for (const Node& item : items) {
            if (context.lenient && item.IsNull()) {
                if (!CodecOf<T>.takesNull) context.Misfit();
                continue;
            }
            if (!Field{&list.emplace_back(), &CodecOf<T>}.Read(item, context)) list.pop_back();
        }
    }
};

template <class T, size_t N>
struct ValueCodec<std::array<T, N>> : ListCodec<std::array<T, N>> {
    static void Read(std::array<T, N>& list, const Node& node, const ReadContext& context) {
        const std::vector<Node>& items = ListItems(node);
        if (items.size() > N && !context.lenient) node.Fail("this list is too long");
        for (size_t i = 0; i < std::min(N, items.size()); ++i) Field{&list[i], &CodecOf<T>}.Read(items[i], context);
    }
};

/// A map's key as a node that a codec can read.
Node KeyNode(const Node& map, int index, bool asText);
/// The number of a map's entries; fails for anything else.
int MapSize(const Node& node);

template <class K, class V, class Less>
struct ValueCodec<std::map<K, V, Less>> {
    static void Read(std::map<K, V, Less>& map, const Node& node, const ReadContext& context) {
        const int size = MapSize(node);
        map.clear();
        for (int i = 0; i < size; ++i) {
            K key{};
            if (!Field{&key, &CodecOf<K>}.Read(KeyNode(node, i, std::is_same_v<K, std::string>), context)) continue;
            Field{&map[key], &CodecOf<V>}.Read(node.At(i), context);
        }
    }
    static Node Write(const std::map<K, V, Less>& map) {
        Node node = Node::Map();
        for (const auto& [key, value] : map) node.Set(ToNode(key).AsText(), ToNode(value));
        return node;
    }
    static void Copy(std::map<K, V, Less>& to, const std::map<K, V, Less>& from, const CopyMap& copies) {
        to.clear();
        for (const auto& [key, value] : from) CodecOf<V>.copy(&to[key], &value, copies);
    }
};

/// For holders of at most one value. Copies are deep.
template <class Holder, class T>
struct HolderCodec {
    static Holder Make() {
        if constexpr (std::is_constructible_v<Holder, std::in_place_t>) {
            return Holder(std::in_place);
        } else {
            return std::make_unique<T>();
        }
    }
    static void Read(Holder& holder, const Node& node, const ReadContext& context) {
        if (!holder) holder = Make();
        CodecOf<T>.read(&*holder, node, context);
    }
    static Node Write(const Holder& holder) { return holder ? ToNode(*holder) : Node(); }
    static void Copy(Holder& to, const Holder& from, const CopyMap& copies) {
        to = from ? Make() : Holder();
        if (from) CodecOf<T>.copy(&*to, &*from, copies);
    }
};
template <class T>
struct ValueCodec<std::optional<T>> : HolderCodec<std::optional<T>, T> {};
template <class T>
struct ValueCodec<std::unique_ptr<T>> : HolderCodec<std::unique_ptr<T>, T> {};
template <class T>
struct ValueCodec<std::shared_ptr<T>> : HolderCodec<std::shared_ptr<T>, T> {};

}  // namespace Brennik::Engine
