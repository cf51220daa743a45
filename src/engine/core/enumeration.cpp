/*
 * Rebuilds an enumeration's names and numbers from the text of its declaration, counting as the
 * language does, and looks them up in declaration order.
 */
#include "engine/core/enumeration.h"

#include "engine/core/strings.h"

namespace Brennik::Engine {

EnumerationTable::EnumerationTable(std::string_view source) {
    int next = 0;
    for (const std::string& entry : Split(source, ',')) {
        if (Trim(entry).empty()) continue;
        const std::vector<std::string> sides = Split(entry, '=');
        if (sides.size() > 1) {
            // `Any = -1, Left, Right` gives -1, 0, 1. What isn't an earlier name must be a number,
            // or `stoi` throws.
            const std::optional<int> earlier = ValueOf(Trim(sides[1]));
            next = earlier ? *earlier : std::stoi(sides[1]);
        }
        names.emplace_back(Trim(sides[0]));
        values.push_back(next++);
    }
}

std::string EnumerationTable::NameOf(int value) const {
    for (size_t i = 0; i < values.size(); ++i) {
        // Of names that share a value, the first declared wins.
        if (values[i] == value) return names[i];
    }
    return std::to_string(value);
}

std::optional<int> EnumerationTable::ValueOf(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return values[i];
    }
    return std::nullopt;
}

}  // namespace Brennik::Engine
