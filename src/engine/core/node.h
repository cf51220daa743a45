#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Brennik::Engine {

/// A mistake in content. Its text starts with the file and the line, where they are known.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A value read from YAML or JSON that remembers where it was written. Maps keep their order. A getter that meets
/// the wrong kind of value throws a `ContentError` that points there.
class Node {
public:
    enum class Kind : uint8_t { Null, Bool, Number, Text, List, Map };

    Node() = default;
    explicit Node(Kind kind, std::string text = {}) : kind(kind), text(std::move(text)) {}
    Node(bool value) : Node(Kind::Bool, value ? "true" : "false") {}
    Node(int value) : Node(int64_t{value}) {}
    Node(int64_t value) : Node(Kind::Number, std::to_string(value)) {}
    /// NaN and the infinities, which JSON lacks, become null.
    Node(float value);
    Node(double value);
    Node(std::string value) : Node(Kind::Text, std::move(value)) {}
    Node(const char* value) : Node(Kind::Text, value) {}
    Node(const Node&);
    Node(Node&&) noexcept;
    Node& operator=(Node other) noexcept;
    ~Node();

    static Node List() { return Node(Kind::List); }
    static Node Map() { return Node(Kind::Map); }

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsNumber() const { return kind == Kind::Number; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    bool AsBool() const;
    /// Whole numbers saturate.
    int AsInt() const;
    int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    /// The text of any scalar.
    const std::string& AsText() const;
    /// A list of that length, or one number for all components.
    Vec2 AsVec2() const;
    Vec3 AsVec3() const;
    Vec4 AsVec4() const;

    /// A list's items or a map's values; `Keys` runs parallel to them.
    const std::vector<Node>& Items() const { return items; }
    std::vector<Node>& Items() { return items; }
    const std::vector<std::string>& Keys() const { return keys; }
    int Size() const { return int(items.size()); }
    const Node& At(int index) const;
    /// A null node when the key is absent.
    const Node& operator[](std::string_view key) const;
    const Node* Find(std::string_view key) const;
    Node* Find(std::string_view key);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    Node& Append(Node item);
    /// Replaces the key's value in its place, or adds it last.
    Node& Set(std::string_view key, Node value);
    void Erase(std::string_view key);

    /// "file:line", or nothing for a node made in code.
    std::string Where() const;
    /// `file` must live for ever.
    void SetSource(const std::string* file, int line);
    void SetSource(const Node& other) { SetSource(other.file, other.line); }
    [[noreturn]] void Fail(std::string_view message) const;
    /// Fails with "unknown `what` 'name'" and the nearest of the valid names.
    [[noreturn]] void FailUnknown(std::string_view what, std::string_view name,
                                  const std::vector<std::string>& valid) const;
    /// Fails unless this is a map (or null) with no other keys than these.
    void ExpectKeys(const std::vector<std::string>& valid) const;

    bool operator==(const Node& other) const;

private:
    Kind kind = Kind::Null;
    int line = 0;
    const std::string* file = nullptr;
    std::string text;
    std::vector<std::string> keys;
    std::vector<Node> items;
};

/// Throws a `ContentError`. `fileName` is for messages. Safe on any thread.
Node ParseYaml(std::string_view text, std::string_view fileName);
/// None for text that isn't JSON. What is nested absurdly deep reads as null.
std::optional<Node> ParseJson(std::string_view text);
/// Compact, with the keys in their order.
std::string ToJsonText(const Node& node);
/// The same with each entry on a line of its own, indented by `indent` spaces for each level, for people to read.
std::string ToIndentedJsonText(const Node& node, int indent = 4);

}  // namespace Brennik::Engine
