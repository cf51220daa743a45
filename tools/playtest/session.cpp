/*
 * Drives the game frame by frame for a script, feeding it input and gathering its log and frame
 * times. Waiting, tapping and pressing keys come down to Frame, which runs the jobs, steps the
 * world and then throws if a failure has been logged. The functions at the end search and describe
 * what a Probe finds on the screen.
 */
#include <ctime>
#include <thread>

#include "engine/core/probe.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/unicode.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "engine/net/http.h"
#include "engine/scene/world.h"
#include "playtest/playtest.h"

namespace Brennik::Playtest {
namespace {

constexpr int TapFinger = 99;

double ProcessorMilliseconds() {
    timespec time{};
    // The thread's own processor time leaves out sleeping and the work of other threads.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) * 1e-6;
}

int FramesIn(float seconds) { return RoundToInt(seconds / Time::FrameStep); }

}  // namespace

Session::Session(uint64_t seed) : seed(seed) { Log::Logged().Add(this, &Session::OnLogged); }

void Session::Frame() {
    // A job must not erase its own entry, as that would invalidate the iterator of this loop.
    for (const auto& [name, job] : beforeFrame) job();
    // A server answers by the machine's clock, so the game's time-outs must not run ahead of it.
    if (Http::OpenRequestCount() > 0) std::this_thread::sleep_for(std::chrono::duration<float>(Time::FrameStep));
    // Started after the jobs and the sleep, so neither counts towards the frame's time.
    const double start = ProcessorMilliseconds();
    World::Step();
    frameTimes.push_back(float(ProcessorMilliseconds() - start));
    ThrowIfFailed();
}

void Session::ThrowIfFailed() const {
    if (!failure.empty()) throw Failure(failure);
}

void Session::Wait(float seconds) {
    for (int left = FramesIn(seconds); left > 0; --left) Frame();
}

bool Session::WaitUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first frame and after the last: a limit of 2 frames
    // allows 3 tests, and a limit of 0 still allows one.
    for (int left = FramesIn(seconds); !condition(); --left) {
        if (left == 0) return false;
        Frame();
    }
    return true;
}

void Session::Tap(Vec2 position) {
    Input::Feed::Press(TapFinger, position);
    // The finger stays down while frames pass, so that the game can see the press before the lift.
    Wait(0.05f);
    Input::Feed::Lift(TapFinger);
    Wait(0.03f);
}

void Session::PressKey(Key key) {
    Input::Feed::KeyDown(key);
    Wait(0.05f);
    Input::Feed::KeyUp(key);
    Frame();
}

bool Session::TryTap(std::string_view words) {
    const std::optional<Probe::Button> button = FindButton(Probe::Take(), words);
    if (button) Tap(button->position);
    return button.has_value();
}

bool Session::HasLogged(std::string_view words) const { return log.find(words) != std::string::npos; }

void Session::OnLogged(const LogEntry& entry) {
    log += entry.text + '\n';
    // The first failure is kept, as later ones may only follow from it. It is thrown by Frame
    // rather than here, in the midst of the code that logs.
    if (entry.isFailure && failure.empty()) failure = entry.text;
}

bool ContainsWords(std::string_view text, std::string_view words) {
    const auto plain = [](std::string_view each) {
        std::string upper = Unicode::ToUpper(each);
        // A label broken over two lines still matches: "Play\nnow" contains "play now".
        std::ranges::replace(upper, '\n', ' ');
        return upper;
    };
    return plain(text).find(plain(words)) != std::string::npos;
}

std::optional<Probe::Button> FindButton(const Probe& probe, std::string_view words) {
    const auto closeness = [&](const Probe::Button& button) {
        if (button.name == words) return 3;
        // An exact name scores 3, a text equal but for case and line breaks 2, and one that merely
        // contains the words 1. For "play", "PLAY" thus beats "Play again"; among equals the first
        // wins.
        return ContainsWords(button.text, words) ? 1 + ContainsWords(words, button.text) : 0;
    };
    const auto best = std::ranges::max_element(probe.buttons, {}, closeness);
    return best != probe.buttons.end() && closeness(*best) > 0 ? std::optional(*best) : std::nullopt;
}

std::string DescribeScreen() {
    const Probe probe = Probe::Take();
    Node screen;
    screen.Set("states", ToNode(probe.states));
    screen.Set("texts", ToNode(probe.texts));
    Node& buttons = screen.Set("buttons", Node::List());
    for (const Probe::Button& button : probe.buttons) {
        // A fraction of the screen to three decimals, the form that Words::Position reads: 512 of
        // 1024 becomes 0.5.
        const Vec2 place = glm::round(button.position / Screen::Size() * 1000.0f) / 1000.0f;
        Node& entry = buttons.Append({});
        entry.Set("name", button.name);
        entry.Set("text", button.text);
        entry.Set("x", place.x);
        entry.Set("y", place.y);
    }
    if (!probe.overflows.empty()) screen.Set("overflows", ToNode(probe.overflows));
    return ToJsonText(screen);
}

}  // namespace Brennik::Playtest
