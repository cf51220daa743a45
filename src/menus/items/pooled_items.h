#pragma once

#include <vector>

#include "framework/pools/component_pool.h"

namespace Brennik::Tolvik {

/// Unless there are `count` items already, gives them all back and fills the container anew. True when it did.
template <class T>
bool RebuildItems(std::vector<Ref<T>>& items, size_t count, Pools::ComponentPool<T>& pool, Ref<Object> container) {
    if (items.size() == count) return false;
    for (const Ref<T>& item : std::exchange(items, {})) pool.Return(item);
    while (items.size() < count) items.emplace_back(pool.Fetch())->Owner()->SetParent(container);
    return true;
}

}  // namespace Brennik::Tolvik
