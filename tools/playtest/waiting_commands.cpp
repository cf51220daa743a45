/*
 * Provides the commands that let time pass, check the game's state or move the wall clock.
 * ParseCondition turns words into a test that looks at the game afresh whenever it is called. The
 * until command repeats such a test from frame to frame through WaitUntil, while expect makes it
 * once, without running a frame.
 */
#include "engine/core/time.h"
#include "playtest/playtest.h"

namespace Brennik::Playtest {
namespace {

using Condition = std::function<bool(const Session&)>;

constexpr float DefaultPatience = 60;

Condition ParseCondition(Words& words) {
    if (words.Accept("not")) {
        // Negates the one condition that follows, found by recursion, so "not not" cancels out.
        return [inner = ParseCondition(words)](const Session& session) { return !inner(session); };
    }
    if (words.Accept("state")) {
        return [name = words.Text("a state's name")](const Session&) {
            // A state must match by its whole name, whereas a text below needs only to contain the
            // words, in either case.
            return std::ranges::count(Probe::Take().states, name) > 0;
        };
    }
    if (words.Accept("text")) {
        return [wanted = words.Text("words")](const Session&) {
            const Probe probe = Probe::Take();
            return std::ranges::any_of(probe.texts,
                                       [&](const std::string& text) { return ContainsWords(text, wanted); });
        };
    }
    if (words.Accept("picture")) {
        return [path = words.Text("a sprite's path")](const Session&) {
            return std::ranges::count(Probe::Take().pictures, path) > 0;
        };
    }
    if (words.Accept("button")) {
        return [wanted = words.Text("words")](const Session&) { return FindButton(Probe::Take(), wanted).has_value(); };
    }
    if (words.Accept("log")) {
        // This searches what the session has logged so far, not just new entries, so words logged
        // before the wait began satisfy it at once.
        return [wanted = words.Text("words")](const Session& session) { return session.HasLogged(wanted); };
    }
    if (words.Accept("overflow")) return [](const Session&) { return !Probe::Take().overflows.empty(); };
    throw ScriptError("expected a condition: state, text, picture, button, log or overflow");
}

const Command waitCommand{"wait", [](Words& words) -> Action {
                              return [seconds = words.Seconds()](Session& session) { session.Wait(seconds); };
                          }};

const Command untilCommand{"until", [](Words& words) -> Action {
                               // The condition must take its words before "within" is looked for.
                               // In: until text "well done" within 5, the quotes keep the two
                               // words together as one.
                               const Condition condition = ParseCondition(words);
                               const float patience = words.Accept("within") ? words.Seconds() : DefaultPatience;
                               return [=](Session& session) {
                                   if (!session.WaitUntil([&] { return condition(session); }, patience)) {
                                       throw Failure(fmt::format("it didn't happen within {} s", patience));
                                   }
                               };
                           }};

const Command expectCommand{"expect", [](Words& words) -> Action {
                                return [condition = ParseCondition(words)](Session& session) {
                                    // A false condition fails at once; until is the one that gives
                                    // the game time.
                                    if (!condition(session)) throw Failure("it isn't so");
                                };
                            }};

const Command clockCommand{"clock", [](Words& words) -> Action {
                               const double hours = words.Number("a number of hours, such as +24");
                               // A million hours is about 114 years.
                               if (std::abs(hours) > 1e6) throw ScriptError("that is more than a century");
                               return [hours](Session&) {
                                   // The shift is from the present setting, so +24 twice moves two
                                   // days, and a negative number goes back. The cast comes after
                                   // the product, so that half an hour isn't cut to 0.
                                   WallClock::Set(WallClock::Now() + int64_t(hours * WallClock::TicksPerHour));
                               };
                           }};

}  // namespace
}  // namespace Brennik::Playtest
