#pragma once

#include <fmt/format.h>

#include "engine/core/strings.h"
#include "framework/values/pick_lists.h"

namespace Brennik::Tolvik {

/// For the log: each priority's count, and the names of its items.
template <class T, class NameOfItem>
std::string DescribePriorities(const GenericPrioritizedList<T>& list, NameOfItem nameOf) {
    std::string text;
    for (const Priority priority : ValuesOf<Priority>()) {
        std::vector<std::string> names;
        for (const T& item : list.Items(priority)) names.push_back(std::invoke(nameOf, item));
        text += fmt::format("Priority: {}, count={}\n{}\n", priority, names.size(), Join(names, "\n"));
    }
    return text;
}

}  // namespace Brennik::Tolvik
