/*
 * Maps keys to pools, each on a child object named after its key.
 */
#pragma once

#include <map>

#include "engine/scene/component.h"

namespace Brennik::Pools {

/// Keeps one child pool for each key, made on first use.
template <class K, class TPool>
class QueryPool : public Component {
public:
    void OnCreate() override { Setup(); }

    Ref<TPool> GetPool(const K& key) {
        // A reference into the map, so the assignment below also stores the pool.
        Ref<TPool>& pool = pools[key];
        if (!pool) pool = Object::Create(fmt::format("{}", key), Owner())->template AddComponent<TPool>();
        return pool;
    }

    void Clear() {
        // The map is emptied first, so a pool requested during the destruction is a new one.
        for (const auto& [key, pool] : std::exchange(pools, {})) {
            if (pool) Destroy(pool->Owner());
        }
    }

protected:
    virtual void Setup() {}

private:
    std::map<K, Ref<TPool>> pools;
};

}  // namespace Brennik::Pools
