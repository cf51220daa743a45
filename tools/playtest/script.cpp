/*
 * Turns a line of a script into an action. Words splits the line and hands out its words in order,
 * and ParseLine looks up the first one among the registered commands and lets that command's
 * parser take the rest. Mistakes are thrown as ScriptError while parsing, before the line's action
 * runs.
 */
#include <charconv>

#include "engine/core/strings.h"
#include "playtest/playtest.h"

namespace Brennik::Playtest {
namespace {

auto& Commands() {
    // Command objects in other files register themselves during static initialization, whose order
    // between files isn't fixed. A local static is built on first use, so the map is there for
    // whichever comes first.
    static std::map<std::string, Action (*)(Words&)> commands;
    return commands;
}

}  // namespace

Words::Words(std::string_view line) {
    while (!(line = Trim(line)).empty() && !line.starts_with('#')) {
        const bool quoted = line.starts_with('"');
        // A # ends a bare word even without a space, so "wait 2#x" gives wait and 2, but within
        // quotes it is plain text. Only an open quotation can leave end at npos.
        const size_t end = quoted ? line.find('"', 1) : std::min(line.find_first_of(" \t#"), line.size());
        if (end == std::string_view::npos) throw ScriptError("a quotation is not closed");
        words.push_back({std::string(line.substr(quoted, end - quoted)), quoted});
        line.remove_prefix(end + quoted);
    }
}

std::string Words::Text(std::string_view what) {
    if (AtEnd()) throw ScriptError(fmt::format("expected {}", what));
    return words[next++].text;
}

float Words::Number(std::string_view what) {
    const std::string text = Text(what);
    const char* last = text.data() + text.size();
    float value = 0;
    // from_chars doesn't take a leading plus, so it is stepped over. Requiring end to reach last
    // refuses "5s", and isfinite refuses "inf".
    const auto [end, error] = std::from_chars(text.data() + text.starts_with('+'), last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        throw ScriptError(fmt::format("expected {}, not '{}'", what, text));
    }
    return value;
}

float Words::Seconds() {
    const float seconds = Number("a number of seconds");
    if (seconds < 0) throw ScriptError("a time can't be negative");
    return seconds;
}

Vec2 Words::Position() {
    // Braces evaluate from left to right, which is what reads the width before the height.
    const Vec2 position{Number("a fraction of the width"), Number("a fraction of the height")};
    if (position != glm::clamp(position, 0.0f, 1.0f)) throw ScriptError("a position is two fractions from 0 to 1");
    return position;
}

bool Words::Accept(std::string_view word) {
    // A quoted word is never a keyword, so text that happens to equal one can still be given in
    // quotes.
    const bool matches = !AtEnd() && !words[next].quoted && words[next].text == word;
    next += matches;
    return matches;
}

Command::Command(std::string name, Action (*parse)(Words&)) { Commands().emplace(std::move(name), parse); }

Action ParseLine(std::string_view line) {
    Words words(line);
    // A blank line or a mere comment gives an empty action, which can't be called.
    if (words.AtEnd()) return {};
    const std::string name = words.Text("a command");
    const auto command = Commands().find(name);
    if (command == Commands().end()) {
        std::vector<std::string> names;
        for (const auto& entry : Commands()) names.push_back(entry.first);
        throw ScriptError(fmt::format("unknown command '{}'; did you mean '{}'?", name, Nearest(name, names)));
    }
    Action action = command->second(words);
    if (!words.AtEnd()) throw ScriptError(fmt::format("unexpected '{}'", words.Text("")));
    return action;
}

}  // namespace Brennik::Playtest
