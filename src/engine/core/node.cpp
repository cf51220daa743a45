/*
 * Holds a content value as a kind plus text or child items, and converts it only when a getter
 * asks. Scalars keep their text, so whole numbers lose no digits by passing through a double.
 * Getters check the kind first and end in `Fail`, which puts the node's file and line before the
 * message. In a map, `keys` and `items` run parallel, so whatever adds or removes an entry must
 * change both.
 */
#include "engine/core/node.h"

#include <charconv>
#include <limits>

#include <fmt/core.h>

#include "engine/core/strings.h"

namespace Brennik::Engine {
namespace {

template <class Real>
Node NumberNode(Real value) {
    if (!std::isfinite(value)) return {};
    std::string text = fmt::format("{}", value);
    // Keeps a real number recognizable as one: 2.0 formats as "2" and is stored as "2.0".
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return Node(Node::Kind::Number, std::move(text));
}

template <class Vector>
Vector ReadVector(const Node& node) {
    // One number fills all components: 2 reads as (2, 2, 2).
    if (node.IsNumber()) return Vector(node.AsFloat());
    if (!node.IsList() || node.Size() != Vector::length()) {
        node.Fail(fmt::format("expected a list of {} numbers", Vector::length()));
    }
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) vector[i] = node.At(i).AsFloat();
    return vector;
}

}  // namespace

Node::Node(float value) : Node(NumberNode(value)) {}
Node::Node(double value) : Node(NumberNode(value)) {}
Node::Node(const Node&) = default;
Node::Node(Node&&) noexcept = default;
Node::~Node() = default;

// Taking the value by copy or move first makes it safe to assign a node one of its own
// descendants, which the swaps would otherwise pull away.
Node& Node::operator=(Node other) noexcept {
    kind = other.kind;
    SetSource(other);
    text.swap(other.text);
    keys.swap(other.keys);
    items.swap(other.items);
    return *this;
}

bool Node::AsBool() const {
    if (kind != Kind::Bool) Fail("expected true or false");
    return text == "true";
}

int Node::AsInt() const { return TruncateToInt(double(AsInt64())); }

int64_t Node::AsInt64() const {
    // Read first for its check of the kind, and needed below where the text isn't a plain integer.
    const double real = AsDouble();
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone are taken exactly. "1e3" stops at the "e" and goes on as the double 1000, while
    // "2.5" fails below.
    if (error == std::errc() && *end == '\0') return value;
    if (real != std::floor(real)) Fail(fmt::format("expected a whole number, not {}", text));
    // A double of 2^63 or more doesn't fit, and casting it would be undefined, so it saturates.
    if (std::abs(real) < 0x1p63) return int64_t(real);
    return real < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

float Node::AsFloat() const {
    constexpr double Largest = std::numeric_limits<float>::max();
    return float(std::clamp(AsDouble(), -Largest, Largest));
}

double Node::AsDouble() const {
    if (kind != Kind::Number) Fail(IsText() ? fmt::format("expected a number, not '{}'", text) : "expected a number");
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

const std::string& Node::AsText() const {
    if (IsNull() || IsList() || IsMap()) Fail("expected a text");
    return text;
}

Vec2 Node::AsVec2() const { return ReadVector<Vec2>(*this); }
Vec3 Node::AsVec3() const { return ReadVector<Vec3>(*this); }
Vec4 Node::AsVec4() const { return ReadVector<Vec4>(*this); }

const Node& Node::At(int index) const {
    if (index < 0 || index >= Size()) Fail(fmt::format("expected a list of at least {} items", index + 1));
    return items[index];
}

const Node& Node::operator[](std::string_view key) const {
    // One shared null node stands for every absent key, so lookups can be chained:
    // `node["a"]["b"]` is null when "a" is missing.
    static const Node none;
    const Node* found = Find(key);
    return found ? *found : none;
}

const Node* Node::Find(std::string_view key) const {
    const auto found = std::ranges::find(keys, key);
    return found == keys.end() ? nullptr : &items[found - keys.begin()];
}

Node* Node::Find(std::string_view key) { return const_cast<Node*>(std::as_const(*this).Find(key)); }

// The reference returned here, as from `Set`, holds only until the items next grow or move.
Node& Node::Append(Node item) {
    kind = Kind::List;
    return items.emplace_back(std::move(item));
}

Node& Node::Set(std::string_view key, Node value) {
    if (IsList()) Fail("expected a map");
    kind = Kind::Map;
    if (Node* existing = Find(key)) return *existing = std::move(value);
    keys.emplace_back(key);
    return items.emplace_back(std::move(value));
}

void Node::Erase(std::string_view key) {
    const auto found = std::ranges::find(keys, key);
    if (found == keys.end()) return;
    // Items go first: erasing the key would invalidate `found`, which gives the index.
    items.erase(items.begin() + (found - keys.begin()));
    keys.erase(found);
}

std::string Node::Where() const { return file ? fmt::format("{}:{}", *file, line) : ""; }

void Node::SetSource(const std::string* sourceFile, int sourceLine) {
    file = sourceFile;
    line = sourceLine;
}

void Node::Fail(std::string_view message) const {
    throw ContentError(file ? fmt::format("{}: {}", Where(), message) : std::string(message));
}

void Node::FailUnknown(std::string_view what, std::string_view name, const std::vector<std::string>& valid) const {
    const std::string nearest = Nearest(name, valid);
    Fail(fmt::format("unknown {} '{}'{}", what, name, nearest.empty() ? "" : "; did you mean '" + nearest + "'?"));
}

void Node::ExpectKeys(const std::vector<std::string>& valid) const {
    if (!IsMap() && !IsNull()) Fail("expected a map");
    for (size_t i = 0; i < keys.size(); ++i) {
        // Fails on the entry's value, so that the message points to its line rather than to the
        // map's.
        if (std::ranges::find(valid, keys[i]) == valid.end()) items[i].FailUnknown("key", keys[i], valid);
    }
}

// Where the nodes were written doesn't count, but the order of keys and the spelling of numbers
// do: 1 and 1.0 differ.
bool Node::operator==(const Node& other) const {
    return kind == other.kind && text == other.text && keys == other.keys && items == other.items;
}

}  // namespace Brennik::Engine
