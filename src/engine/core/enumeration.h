#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/core.h>

#include "engine/core/namespace.h"

/// Declares an `enum class` whose names can be read at run time: `ENUMERATION(Side, Any = -1, Left, Right)`.
/// A given value is a decimal literal or an earlier name.
#define ENUMERATION(Name, ...)       \
    enum class Name { __VA_ARGS__ }; \
    [[maybe_unused]] constexpr const char* EnumerationSource(Name) { return #__VA_ARGS__; }

/// The same, inside a class.
#define NESTED_ENUMERATION(Name, ...) \
    enum class Name { __VA_ARGS__ };  \
    [[maybe_unused]] friend constexpr const char* EnumerationSource(Name) { return #__VA_ARGS__; }

namespace Brennik::Engine {

template <class E>
concept Enumeration = std::is_enum_v<E> && requires(E value) { EnumerationSource(value); };

/// The names and numbers of one enumeration, in declaration order.
struct EnumerationTable {
    explicit EnumerationTable(std::string_view source);

    std::string NameOf(int value) const;
    std::optional<int> ValueOf(std::string_view name) const;

    std::vector<std::string> names;
    std::vector<int> values;
};

template <Enumeration E>
const EnumerationTable& TableOf() {
    static const EnumerationTable table(EnumerationSource(E{}));
    return table;
}

/// The value's name, or its number when it has none. `fmt` prints the same.
template <Enumeration E>
std::string NameOf(E value) {
    return TableOf<E>().NameOf(int(value));
}

template <Enumeration E>
std::optional<E> ParseName(std::string_view name) {
    const auto value = TableOf<E>().ValueOf(name);
    return value ? std::optional(E(*value)) : std::nullopt;
}

template <Enumeration E>
std::vector<E> ValuesOf() {
    std::vector<E> values;
    for (const int value : TableOf<E>().values) values.push_back(E(value));
    return values;
}

/// False for a number, say from a save file, that the enumeration doesn't have.
template <Enumeration E>
bool IsNamed(E value) {
    return TableOf<E>().ValueOf(NameOf(value)).has_value();
}

}  // namespace Brennik::Engine

template <Brennik::Engine::Enumeration E>
struct fmt::formatter<E> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(E value, format_context& context) const {
        auto out = context.out();
        for (const char letter : Brennik::Engine::NameOf(value)) *out++ = letter;
        return out;
    }
};
