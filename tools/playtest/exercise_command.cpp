#include <set>

#include "engine/core/strings.h"
#include "engine/device/input.h"
#include "playtest/playtest.h"

namespace Brennik::Playtest {
namespace {

constexpr float Pause = 1;           // after each press, for its routines to get going
constexpr float Patience = 5;        // for something new to show
constexpr size_t MostPresses = 300;  // a screen whose texts keep changing never runs out

/// Works every key that a legend lists and every button, each once, including those that others bring up.
class Exercise {
public:
    explicit Exercise(Session& session) : session(session) {}

    void Run() {
        for (float idle = 0; idle < Patience && done.size() < MostPresses;) {
            const Probe probe = Probe::Take();
            idle = TapNewButton(probe) || PressNewKey(probe) ? 0 : idle + Pause;
            session.Wait(Pause);
        }
        // For the scenes that read keys without listing them.
        for (const std::string& name : TableOf<Key>().names) {
            if (const Key key = *ParseName<Key>(name); key != Key::None && !pressed.contains(key))
                session.PressKey(key);
        }
        session.Wait(Pause);
    }

private:
    bool IsNew(const std::string& what) {
        const bool isNew = done.insert(what).second;
        if (isNew) fmt::print("{}\n", what);
        return isNew;
    }

    /// From the last, so that a tab's buttons come before the next tab.
    bool TapNewButton(const Probe& probe) {
        const auto button = std::find_if(probe.buttons.rbegin(), probe.buttons.rend(), [&](const Probe::Button& each) {
            return IsNew(fmt::format("button {} {}", each.name, each.text));
        });
        if (button != probe.buttons.rend()) session.Tap(button->position);
        return button != probe.buttons.rend();
    }

    /// A legend's line reads "[Key] What it does".
    bool PressNewKey(const Probe& probe) {
        for (const std::string& line : Split(Join(probe.texts, "\n"), '\n')) {
            if (!line.starts_with('[')) continue;
            const std::optional<Key> key = ParseName<Key>(line.substr(1, line.find(']') - 1));
            if (!key || !IsNew("key " + line)) continue;
            pressed.insert(*key);
            session.PressKey(*key);
            return true;
        }
        return false;
    }

    Session& session;
    std::set<std::string> done;
    std::set<Key> pressed;
};

const Command exerciseCommand{"exercise",
                              [](Words&) -> Action { return [](Session& session) { Exercise(session).Run(); }; }};

}  // namespace
}  // namespace Brennik::Playtest
