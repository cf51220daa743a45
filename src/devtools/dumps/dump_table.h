#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace Brennik::Tolvik {

/// One value of a `DumpTable` as text.
struct DumpCell {
    template <class T>
    DumpCell(const T& value) : text(fmt::format("{}", value)) {}
    DumpCell(bool value) : text(value ? "True" : "False") {}
    DumpCell(Vec3 value) : text(fmt::format("({:.1f}, {:.1f}, {:.1f})", value.x, value.y, value.z)) {}

    std::string text;
};

/// Lines of cells, each followed by a tab, to paste into a spreadsheet.
class DumpTable {
public:
    struct Column {
        std::string name;
        DumpCell value;
    };

    void AddLine(const std::vector<DumpCell>& cells) {
        if (!text.empty()) text += '\n';
        for (const DumpCell& cell : cells) text += cell.text + '\t';
    }

    /// The first record also brings the header.
    void AddRecord(const std::vector<Column>& columns) {
        std::vector<DumpCell> names;
        std::vector<DumpCell> values;
        for (const Column& column : columns) {
            names.emplace_back(column.name);
            values.push_back(column.value);
        }
        if (text.empty()) AddLine(names);
        AddLine(values);
    }

    const std::string& Text() const { return text; }

private:
    std::string text;
};

}  // namespace Brennik::Tolvik
