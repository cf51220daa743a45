#pragma once

#include "engine/core/log.h"

namespace Brennik::Tolvik {

/// The game's log as coloured rich text, for as long as it lives.
class LogCapture : public Tracked {
public:
    LogCapture() { Log::Logged().Add(this, &LogCapture::OnLogged); }

    const std::string& Text() const { return text; }

private:
    void OnLogged(const LogEntry& entry) {
        const char* color = entry.type == LogType::Log ? "silver" : entry.type == LogType::Warning ? "yellow" : "red";
        text += fmt::format("<color={}>{}:</color> {}\n", color, entry.type, entry.text);
    }

    std::string text;
};

}  // namespace Brennik::Tolvik
