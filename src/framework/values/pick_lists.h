#pragma once

#include <array>
#include <vector>

#include "engine/core/enumeration.h"
#include "engine/core/random.h"

namespace Brennik::Tolvik {

/// `High` items come first and in order, `Random` ones next, and `None` have had their turn.
ENUMERATION(Priority, High, Random, None)

/// A bag that hands out every item once before it repeats any.
template <class T>
class GenericPrioritizedList {
public:
    GenericPrioritizedList() = default;
    explicit GenericPrioritizedList(const std::vector<T>& items) { AddItems(items, Priority::High); }

    const std::vector<T>& Items(Priority priority) const { return buckets.at(size_t(priority)); }
    int CountItems(Priority priority) const { return int(Items(priority).size()); }

    void AddItem(T item, Priority priority) { Bucket(priority).push_back(std::move(item)); }
    void AddItems(const std::vector<T>& items, Priority priority) {
        Bucket(priority).insert(Bucket(priority).end(), items.begin(), items.end());
    }
    void InsertItem(T item, Priority priority) { InsertItems({std::move(item)}, priority); }
    void InsertItems(const std::vector<T>& items, Priority priority) {
        Bucket(priority).insert(Bucket(priority).begin(), items.begin(), items.end());
    }
    void Clear() { buckets = {}; }

    /// An empty T when the bag holds nothing.
    T GetAndComsumeFirst() {
        auto& [high, random, used] = buckets;
        if (!high.empty()) {
            used.push_back(high.front());
            high.erase(high.begin());
            return used.back();
        }
        if (random.empty()) random.swap(used);
        if (random.empty()) return {};
        std::swap(random[Random::Range(0, int(random.size()))], random.back());
        used.push_back(random.back());
        random.pop_back();
        return used.back();
    }

private:
    std::vector<T>& Bucket(Priority priority) { return buckets.at(size_t(priority)); }

    std::array<std::vector<T>, 3> buckets;
};

/// A list that grows by ranges and remembers where the last one starts.
template <class T>
class RangedList {
public:
    void AddRange(const std::vector<T>& range) {
        lastStart = Count();
        items.insert(items.end(), range.begin(), range.end());
    }
    void Clear() { *this = {}; }

    int Count() const { return int(items.size()); }
    std::vector<T> GetLastRange() const { return {items.begin() + lastStart, items.end()}; }
    std::vector<T> GetAllButLastRange() const { return {items.begin(), items.begin() + lastStart}; }
    const std::vector<T>& ToArray() const { return items; }

private:
    std::vector<T> items;
    int lastStart = 0;
};

}  // namespace Brennik::Tolvik
