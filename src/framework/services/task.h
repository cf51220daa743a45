#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/routine.h"

namespace Brennik::Tolvik {

/// The outcome of a request that ends later. Copies share it: the service completes one, the caller watches another.
template <class T = std::monostate>
class Task {
public:
    void Complete(T result = {}) const { *state = {true, std::move(result), {}}; }
    void Fail(std::string error) const { *state = {true, std::nullopt, std::move(error)}; }
    void Cancel() const { Fail({}); }

    /// Also after a failure or a cancellation.
    bool IsCompleted() const { return state->completed; }
    /// None unless it has succeeded.
    const std::optional<T>& Result() const { return state->result; }
    const std::string& Error() const { return state->error; }

private:
    struct State {
        bool completed = false;
        std::optional<T> result;
        std::string error;
    };

    std::shared_ptr<State> state = std::make_shared<State>();
};

namespace TaskUtils {

/// Waits for the task, then hands it to the callback, if there is one.
template <class T>
Routine TaskAsEnumerator(Task<T> task, std::type_identity_t<std::function<void(const Task<T>&)>> onCompleted = {}) {
    while (!task.IsCompleted()) co_await NextFrame();
    if (onCompleted) onCompleted(task);
}

}  // namespace TaskUtils

}  // namespace Brennik::Tolvik
