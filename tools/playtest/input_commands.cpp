/*
 * Registers the script commands that feed touches, keys, text and focus changes to the game, and
 * one that does so at random for a while. Each parser takes and checks its words while the script
 * is read, so that a mistake surfaces as a ScriptError, and returns an action that runs later with
 * the session. Scripted positions are fractions of the screen, scaled only when the action runs,
 * so that they suit the size it has by then. Press, move and lift are separate actions that share
 * the touch which Input holds, so a move needs a press of the same finger before it.
 */
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/device/host.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "playtest/playtest.h"

namespace Brennik::Playtest {
namespace {

int ParseFinger(Words& words) {
    // Number gives a float, so a fraction such as 1.5 has to be turned away before the cast below
    // would cut it to 1.
    const float finger = words.Number("a finger's number");
    if (finger < 0 || finger > 9 || finger != std::floor(finger)) throw ScriptError("fingers are numbered from 0 to 9");
    return int(finger);
}

void Drag(Session& session, int finger, Vec2 to, float seconds) {
    const auto touch = std::ranges::find(Input::Touches(), finger, &Touch::finger);
    // A Failure and not a ScriptError, because only the running game can tell whether the finger
    // is down.
    if (touch == Input::Touches().end()) throw Failure("that finger isn't down");
    // A copy, since the loop moves the finger while the interpolation needs a fixed starting
    // point.
    const Vec2 from = touch->position;
    // At least one frame, so that a move of 0 seconds still arrives and the division below never
    // meets a zero.
    const int frames = std::max(1, RoundToInt(seconds / Time::FrameStep));
    // Counts from 1 up to and including the last frame, so that the finger ends exactly on its
    // goal: 4 frames go to 0.25, 0.5, 0.75 and 1 of the way.
    for (int frame = 1; frame <= frames; ++frame) {
        Input::Feed::Move(finger, Lerp(from, to, float(frame) / float(frames)));
        session.Frame();
    }
}

/// Does one thing at random. Half of its taps go for a button, so that it gets deep into the menus.
void MonkeyAround(Session& session, RandomStream& random) {
    constexpr std::array keys{Key::Escape, Key::Space, Key::Space, Key::Return, Key::Backspace, Key::MouseRight};
    constexpr std::array<glm::ivec2, 5> sizes{{{1280, 720}, {1024, 768}, {2436, 1125}, {2520, 1080}, {640, 480}}};
    constexpr std::array texts{"a", "Åäö", "<b>", "日本語", " ", "Jelly Kid"};
    // Indexes the list directly, which relies on the integer Range leaving out its upper bound.
    const auto pick = [&](const auto& list) { return list[random.Range(0, int(list.size()))]; };
    const auto anywhere = [&] { return Vec2{random.Value(), random.Value()} * Screen::Size(); };

    // The limits below add up, so each branch's share is the distance to the limit before it: 30
    // in 100 for a button, 15 for a drag, 1 for a loss of focus, and the 7 that remain for a
    // longer wait.
    const int roll = random.Range(0, 100);
    if (roll < 30) {
        const std::vector<Probe::Button> buttons = Probe::Take().buttons;
        session.Tap(buttons.empty() ? anywhere() : pick(buttons).position);
    } else if (roll < 60) {
        session.Tap(anywhere());
    } else if (roll < 75) {
        // Drag throws unless finger 0 is down, so the press has to come first; the lift afterwards
        // frees the finger for the next round.
        Input::Feed::Press(0, anywhere());
        session.Wait(0.05f);
        const Vec2 to = anywhere();
        Drag(session, 0, to, random.Range(0.05f, 0.6f));
        Input::Feed::Lift(0);
    } else if (roll < 88) {
        session.PressKey(pick(keys));
    } else if (roll < 91) {
        Input::Feed::Type(pick(texts));
    } else if (roll < 92) {
        Host::SetFocus(false);
        session.Wait(random.Range(0.02f, 0.5f));
        // Focus comes back within the same act, so the next one finds the game focused.
        Host::SetFocus(true);
    } else if (roll < 93) {
        const glm::ivec2 size = pick(sizes);
        Screen::Resize(size.x, size.y);
    } else {
        session.Wait(random.Range(0.5f, 2.0f));
    }
    // Branches such as typing and resizing run no frame themselves; this wait lets the game
    // respond before the next act.
    session.Wait(random.Range(0.02f, 0.2f));
}

const Command tapCommand{"tap", [](Words& words) -> Action {
                             if (!words.NextIsQuoted()) {
                                 return [position = words.Position()](Session& session) {
                                     session.Tap(position * Screen::Size());
                                 };
                             }
                             // Only the words are kept here. The button is looked up when the
                             // action runs, as it may not exist before.
                             return [wanted = words.Text("words")](Session& session) {
                                 if (!session.TryTap(wanted)) throw Failure("there is no such thing to press");
                             };
                         }};

const Command pressCommand{"press", [](Words& words) -> Action {
                               const int finger = ParseFinger(words);
                               return [finger, position = words.Position()](Session& session) {
                                   Input::Feed::Press(finger, position * Screen::Size());
                                   session.Frame();
                               };
                           }};

const Command moveCommand{"move", [](Words& words) -> Action {
                              const int finger = ParseFinger(words);
                              const Vec2 position = words.Position();
                              const float seconds = words.Seconds();
                              return
                                  [=](Session& session) { Drag(session, finger, position * Screen::Size(), seconds); };
                          }};

const Command liftCommand{"lift", [](Words& words) -> Action {
                              return [finger = ParseFinger(words)](Session& session) {
                                  Input::Feed::Lift(finger);
                                  session.Frame();
                              };
                          }};

const Command keyCommand{"key", [](Words& words) -> Action {
                             const std::string name = words.Text("a key's name");
                             const std::optional<Key> key = ParseName<Key>(name);
                             // Checked while parsing, so the action below can use the key without
                             // another test.
                             if (!key)
                                 throw ScriptError(fmt::format("unknown key '{}'; did you mean '{}'?", name,
                                                               Nearest(name, TableOf<Key>().names)));
                             return [key](Session& session) { session.PressKey(*key); };
                         }};

const Command typeCommand{"type", [](Words& words) -> Action {
                              return [text = words.Text("a text")](Session& session) {
                                  Input::Feed::Type(text);
                                  session.Frame();
                              };
                          }};

const Command focusCommand{"focus", [](Words& words) -> Action {
                               const bool focus = words.Accept("on");
                               // Focus is false at this point for any word but "on", so "off" has
                               // to be asked for explicitly.
                               if (!focus && !words.Accept("off")) throw ScriptError("expected on or off");
                               return [focus](Session& session) {
                                   Host::SetFocus(focus);
                                   session.Frame();
                               };
                           }};

const Command monkeyCommand{"monkey", [](Words& words) -> Action {
                                return [seconds = words.Seconds()](Session& session) {
                                    // The frame count makes a second monkey in the same script act
                                    // differently from the first, while the session's seed still
                                    // decides both.
                                    RandomStream random(session.Seed() + Time::FrameCount());
                                    // Kept because MonkeyAround may resize the screen, and the
                                    // lines after this one should find the old size again.
                                    const glm::ivec2 size = Screen::Size();
                                    // The time is checked only between acts, so the last act may
                                    // run past the end.
                                    for (const double end = Time::PreciseRealNow() + seconds;
                                         Time::PreciseRealNow() < end;) {
                                        MonkeyAround(session, random);
                                    }
                                    Screen::Resize(size.x, size.y);
                                    session.Frame();
                                };
                            }};

}  // namespace
}  // namespace Brennik::Playtest
