/*
 * Keeps the game's clocks in one shared struct and turns ticks into dates and back. BeginFrame
 * moves the clocks on by a frame, NextFixedStep then lets the fixed clock catch up step by step,
 * and while a step is open Now and Delta answer from the fixed clock. The wall clock reads the
 * system until Set is called, and from then on follows the real-time clock.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include <fmt/core.h>

namespace Brennik::Engine::Time {
namespace {

struct Clocks {
    double now = 0;
    double realNow = 0;
    double fixedNow = 0;
    float delta = 0;
    float realDelta = 0;
    float scale = 1;
    float fixedDelta = 0.02f;
    float maxDelta = 0.05f;
    int frame = 0;
    bool inFixedStep = false;
} clocks;

}  // namespace

float Now() { return float(PreciseNow()); }
float Delta() { return clocks.inFixedStep ? clocks.fixedDelta : clocks.delta; }
float RealNow() { return float(clocks.realNow); }
float RealDelta() { return clocks.realDelta; }
double PreciseNow() { return clocks.inFixedStep ? clocks.fixedNow : clocks.now; }
double PreciseRealNow() { return clocks.realNow; }
int FrameCount() { return clocks.frame; }
float Scale() { return clocks.scale; }
void SetScale(float scale) { clocks.scale = scale > 0 ? scale : 0; }
float FixedDelta() { return clocks.fixedDelta; }
// The floor keeps NextFixedStep from being due forever and FixedFraction from dividing by zero.
void SetFixedDelta(float seconds) { clocks.fixedDelta = std::max(0.001f, seconds); }
float MaxDelta() { return clocks.maxDelta; }
void SetMaxDelta(float seconds) { clocks.maxDelta = std::max(0.001f, seconds); }
float FixedFraction() { return std::clamp(float(clocks.now - clocks.fixedNow) / clocks.fixedDelta, 0.0f, 1.0f); }
bool InFixedStep() { return clocks.inFixedStep; }

void BeginFrame(float realDelta) {
    ++clocks.frame;
    clocks.realDelta = realDelta;
    clocks.realNow += realDelta;
    // The cap comes before the scale: a frame of 0.1 s at scale 0.5 moves the game clock by 0.05 *
    // 0.5 = 0.025 s, while the real clock moves by the full 0.1 s.
    clocks.delta = std::min(realDelta, clocks.maxDelta) * clocks.scale;
    clocks.now += clocks.delta;
}

bool NextFixedStep() {
    // With now at 0.05, fixedNow at 0 and steps of 0.02 this is true twice, up to 0.04, and then
    // false; the 0.01 left over stays for later frames.
    clocks.inFixedStep = clocks.fixedNow + clocks.fixedDelta <= clocks.now;
    if (clocks.inFixedStep) clocks.fixedNow += clocks.fixedDelta;
    return clocks.inFixedStep;
}

void Reset() { clocks = {}; }

}  // namespace Brennik::Engine::Time

namespace Brennik::Engine::WallClock {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
constexpr int64_t UnixEpoch = 719'162 * TicksPerDay;
constexpr int64_t LastTick = 3'652'059 * TicksPerDay - 1;  // the end of the year 9999

std::optional<int64_t> ticksAtFirstFrame;

int64_t TicksSinceFirstFrame() { return int64_t(Time::PreciseRealNow() * TicksPerSecond); }

}  // namespace

int64_t UtcNow() {
    if (ticksAtFirstFrame) return *ticksAtFirstFrame + TicksSinceFirstFrame();
    return UnixEpoch + std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t Now() {
    if (ticksAtFirstFrame) return UtcNow();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return UtcNow() + local.tm_gmtoff * TicksPerSecond;
}

// Stores the time that belongs to real time 0: set at 3 s, it takes off 30'000'000 ticks, which
// UtcNow adds again.
void Set(int64_t ticks) { ticksAtFirstFrame = ticks - TicksSinceFirstFrame(); }

std::string Format(int64_t ticks) {
    using namespace std::chrono;
    // The clamp keeps the year within 1 to 9999, so that it fits the four digits.
    const sys_time<Ticks> time{Ticks(std::clamp<int64_t>(ticks, 0, LastTick) - UnixEpoch)};
    const year_month_day date{floor<days>(time)};
    const hh_mm_ss clock{floor<seconds>(time - floor<days>(time))};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<int64_t> Parse(std::string_view text) {
    using namespace std::chrono;
    const std::string whole = std::string(text) + (text.size() == 10 ? "T00:00:00" : "");
    unsigned y = 0, m = 0, d = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(whole.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u", &y, &m, &d, &hour, &minute, &second) != 6) return {};
    const year_month_day date{year(int(y)), month(m), day(d)};
    if (!date.ok() || y > 9999 || hour > 23 || minute > 59 || second > 59) return {};
    const int64_t ticks = UnixEpoch + sys_days(date).time_since_epoch().count() * TicksPerDay + hour * TicksPerHour +
                          minute * TicksPerMinute + second * TicksPerSecond;
    // sscanf also takes short fields and trailing text. Writing the result back and comparing
    // refuses them: "2026-1-5T10:00:00" would come back as "2026-01-05T10:00:00".
    return Format(ticks) == whole ? std::optional(ticks) : std::nullopt;
}

}  // namespace Brennik::Engine::WallClock
