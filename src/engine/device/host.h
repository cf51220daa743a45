#pragma once

#include <chrono>
#include <string>

#include "engine/core/event.h"

namespace Brennik::Engine {

/// The running program as the operating system sees it.
namespace Host {

/// Whether developer menus, cheats and gizmos exist in this run.
bool IsDevelopment();
void SetDevelopment(bool development);
std::string Version();
/// The day of the build since 1 January 2000 and its time of day in two-second steps, as "9494.21600".
std::string BuildStamp();
/// The language that the user's locale sets for messages, as its code: "de" for "de_DE.UTF-8", and "en" for the C
/// and POSIX locales. From the first of `LC_ALL`, `LC_MESSAGES` and `LANG` that is set and not empty, as the C library
/// takes them; where none is, the locale is C.
std::string SystemLanguage();

/// Losing focus is followed by a pause notice, and regaining it follows one.
Event<bool>& FocusChanged();
Event<bool>& PauseChanged();
/// Comes after a last loss of focus, while the scenes still live.
Event<>& Quitting();
bool HasFocus();
void SetFocus(bool focus);
bool IsQuitting();
void RequestQuit();
bool IsQuitRequested();

/// Runs frames in the open window, sixty to the second, until quitting is requested.
void Run();
/// The pictures a second that `Run` aims at. Frames stay sixty to the second, so below that a picture shows several,
/// as many as come nearest to the rate; 0 or less asks for none in particular, which is a picture a frame, as is any
/// rate above sixty.
void SetTargetFrameRate(int picturesPerSecond);
int TargetFrameRate();
/// The frames that each picture shows while the machine keeps up.
int FramesPerPicture();

/// When `Run` makes the next picture, and how many frames go into it, by the clock that it is given.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start) : nextFrame(start) {}

    /// A little before the last frame of the next picture is due, which lets the display's own rhythm set the pace
    /// when that is near enough to ours.
    Clock::time_point WakeTime() const;
    /// The frames of a picture made now: as many as a picture shows, or more when it is late. They then count as run.
    int TakeFramesDue(Clock::time_point now);

private:
    Clock::time_point nextFrame;
};
/// Gives the last notices and ends the world.
void Shutdown();

/// After a picture, now and then, the heap gives the pages that it no longer uses back to the system, unless that
/// is held off, as while a round is played and the moment that it takes would show.
void TrimHeapNowAndThen();
void HoldHeapTrimming(bool hold);

/// Hands an http or https address to the user's browser. False for any other; with no window it only logs.
bool OpenUrl(const std::string& url);

}  // namespace Host

/// Facts about the machine. Those that the game goes by are the same everywhere with no window, so that scripts replay.
namespace Device {

/// Stable for a data folder, and safe in a file name.
std::string Identifier();
std::string Platform();
/// Descriptions only: the game goes by none of them. The maker and name of the machine, "PC" when it doesn't say.
std::string Model();
/// The system's name and version with the kernel's, such as "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64".
std::string OperatingSystem();
/// Empty when the system doesn't say.
std::string ProcessorModel();
std::string GraphicsApi();
/// The version and the renderer as the driver gives them.
std::string GraphicsApiVersion();
int MemoryMegabytes();
/// What the graphics card has, as its driver says; 0 where it doesn't say, or where the processor draws.
int VideoMemoryMegabytes();
int ProcessorCount();
int ProcessorMegahertz();
std::string GraphicsName();
bool HasSoftwareGraphics();
/// Whether pictures are made by the processor in the game's own memory: with no window to show them, or on a
/// software renderer.
bool DrawsInMainMemory();
int MaxTextureSize();
bool HasTouchScreen();
bool IsReachable();
void SetReachable(bool reachable);

}  // namespace Device
}  // namespace Brennik::Engine
