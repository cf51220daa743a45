#pragma once

#include <string>
#include <string_view>

#include "engine/core/namespace.h"

namespace Brennik::Debugging {

/// Builds a rich-text message for the log. Each wrapper encloses the last `Text`, with the wrappers that it has.
class DebugBuilder {
public:
    static DebugBuilder Message() { return {}; }

    DebugBuilder& Text(std::string_view text);
    DebugBuilder& Bold() { return Wrap("b"); }
    DebugBuilder& Italic() { return Wrap("i"); }
    DebugBuilder& Size(int size) { return Wrap("size", "=" + std::to_string(size)); }
    DebugBuilder& Color(const std::string& hexColor) { return Wrap("color", "=" + hexColor); }

    // Each leaves the builder empty for the next message.
    void Log();
    void LogWarning();
    void LogError();

private:
    DebugBuilder& Wrap(const std::string& tag, const std::string& value = {});
    std::string Take();

    std::string message;
    size_t before = 0;  // where the last segment begins
};

}  // namespace Brennik::Debugging
