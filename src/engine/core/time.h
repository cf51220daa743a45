#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/namespace.h"

/// The game's clocks, in seconds. All of them advance with the frames, so that a script replays exactly.
namespace Brennik::Engine::Time {

inline constexpr float FrameStep = 1.0f / 60;

/// Scaled game time. Inside a fixed step, `Delta` is that step.
float Now();
float Delta();
/// Real time since the start, whatever the scale.
float RealNow();
float RealDelta();
/// The same two clocks, for sums that must stay exact over hours.
double PreciseNow();
double PreciseRealNow();
int FrameCount();

/// 0 pauses the game; the per-frame hooks go on.
float Scale();
void SetScale(float scale);
float FixedDelta();
void SetFixedDelta(float seconds);
/// The most game time that one frame may take.
float MaxDelta();
void SetMaxDelta(float seconds);
/// How far the frame has come from the last fixed step to the next, from 0 to 1.
float FixedFraction();
bool InFixedStep();

// The frame loop's side.
void BeginFrame(float realDelta);
/// Enters the next fixed step that is due; false, and back in the frame, when none is.
bool NextFixedStep();
void Reset();

}  // namespace Brennik::Engine::Time

/// The date and time as ticks of 100 ns since 0001-01-01, with no zone.
namespace Brennik::Engine::WallClock {

inline constexpr int64_t TicksPerSecond = 10'000'000;
inline constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
inline constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
inline constexpr int64_t TicksPerDay = 24 * TicksPerHour;

/// Local time.
int64_t Now();
int64_t UtcNow();
/// Leaves the machine's clock: from here on the wall clock advances with the frames, and local time is UTC.
void Set(int64_t ticks);

/// "2026-01-15T10:00:00".
std::string Format(int64_t ticks);
/// Reads that form, or a date alone.
std::optional<int64_t> Parse(std::string_view text);

}  // namespace Brennik::Engine::WallClock
