#pragma once

#include <functional>
#include <vector>

namespace Brennik::Tolvik {

/// The callbacks that put something back as it was, in the order in which they were added.
class ActionStorage {
public:
    template <class... Callbacks>
    void AddAction(Callbacks... callbacks) {
        (actions.emplace_back(std::move(callbacks)), ...);
    }
    void Execute() const {
        // Over a copy, since a callback may add another.
        for (const std::function<void()>& action : std::vector(actions)) action();
    }
    void Clear() { actions.clear(); }

private:
    std::vector<std::function<void()>> actions;
};

}  // namespace Brennik::Tolvik
