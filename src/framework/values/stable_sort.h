#pragma once

#include <algorithm>
#include <functional>

namespace Brennik::Tolvik {

/// Sorts a short list by a key, keeping the order of equals. GCC 12's `std::stable_sort` uses a deprecated function,
/// which clang 19 refuses.
template <class List, class KeyOf>
void StableSort(List& list, KeyOf keyOf) {
    for (auto next = list.begin(); next != list.end(); ++next) {
        std::rotate(std::ranges::upper_bound(list.begin(), next, std::invoke(keyOf, *next), {}, keyOf), next, next + 1);
    }
}

}  // namespace Brennik::Tolvik
