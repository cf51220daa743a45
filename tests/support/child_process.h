#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Brennik {

/// Runs `work` in a child process and gives what it returned, or the text of what it threw; none when it hasn't
/// ended within `limit`, and it is killed then. For a fault that would hang or fill the memory, so that its test fails
/// instead: the child has a bounded address space where the build allows.
std::optional<std::string> RunInChild(const std::function<std::string()>& work,
                                      std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace Brennik
