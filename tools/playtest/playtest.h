#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/probe.h"
#include "engine/device/input.h"

namespace Brennik::Playtest {

/// The script is wrong: exit 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The game didn't do what the script expects: exit 1.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The words of one line of a script, taken from the left. Each getter throws a `ScriptError` for a wrong word.
class Words {
public:
    explicit Words(std::string_view line);

    bool AtEnd() const { return next == words.size(); }
    bool NextIsQuoted() const { return !AtEnd() && words[next].quoted; }
    std::string Text(std::string_view what);
    float Number(std::string_view what);
    /// A number that isn't negative.
    float Seconds();
    /// Two fractions of the screen.
    Vec2 Position();
    /// Takes the next word if it is this one.
    bool Accept(std::string_view word);

private:
    struct Word {
        std::string text;
        bool quoted = false;
    };

    std::vector<Word> words;
    size_t next = 0;
};

/// The game under test, and the hands that play it.
class Session : public Tracked {
public:
    explicit Session(uint64_t seed);

    uint64_t Seed() const { return seed; }
    /// Runs one frame. Throws a `Failure` when the game logs an exception or misses content.
    void Frame();
    void ThrowIfFailed() const;
    void Wait(float seconds);
    /// Runs frames until the condition holds; false when the time is up first.
    bool WaitUntil(const std::function<bool()>& condition, float seconds);
    /// A press and a lift, in screen pixels. It takes a few frames.
    void Tap(Vec2 position);
    void PressKey(Key key);
    /// Taps the pressable thing that shows these words or has this object name; false when there is none.
    bool TryTap(std::string_view words);
    bool HasLogged(std::string_view words) const;
    /// The processor time of each frame since the last call, in milliseconds.
    std::vector<float> TakeFrameTimes() { return std::exchange(frameTimes, {}); }

    /// Standing jobs by name, such as the scripted player. Each acts before every frame, through `Input::Feed`.
    std::map<std::string, std::function<void()>> beforeFrame;

private:
    void OnLogged(const LogEntry& entry);

    uint64_t seed;
    std::string log;
    std::string failure;
    std::vector<float> frameTimes;
};

using Action = std::function<void(Session&)>;

/// A command joins the tool by defining one of these in its `.cpp`. `parse` takes the command's arguments, before
/// the game starts, and gives what to do when its line is reached.
struct Command {
    Command(std::string name, Action (*parse)(Words&));
};

/// The action of one line; empty for a blank line or a comment.
Action ParseLine(std::string_view line);

/// In any letter case.
bool ContainsWords(std::string_view text, std::string_view words);
/// By its object's name, or else by the words that it shows.
std::optional<Probe::Button> FindButton(const Probe& probe, std::string_view words);

/// The screen as one line of JSON.
std::string DescribeScreen();

}  // namespace Brennik::Playtest
