/*
 * Registers the commands that bring results out of a playtest: pictures, films, a description of
 * the screen and timing figures. A command's words are read when its line is parsed, and the
 * action returned then does the work on the session. Stills and films share Screenshot, which Film
 * calls again and again while it lets the session run on. The draw command leaves a job in
 * beforeFrame instead, which goes on after its action has returned.
 */
#include <unistd.h>

#include <numeric>

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/device/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "playtest/playtest.h"

namespace Brennik::Playtest {
namespace {

constexpr int FilmWidth = 1920;
constexpr int FilmGap = 4;
constexpr int MostFilmFrames = 144;

ImageData Screenshot() {
    Window::RequireGraphics();
    World::Draw();
    return Window::Capture();
}

ImageData Film(Session& session, float seconds, int frames) {
    // The grid is nearly square: 5 frames make 3 columns and 2 rows, and 144 make 12 by 12 with
    // cells of at most 160 pixels in width.
    const int columns = int(std::ceil(std::sqrt(frames)));
    const int rows = (frames + columns - 1) / columns;
    const int width = std::min(FilmWidth / columns, Screen::Width());
    const int height = std::max(1, width * Screen::Height() / Screen::Width());
    ImageData sheet(columns * (width + FilmGap) - FilmGap, rows * (height + FilmGap) - FilmGap);
    const double start = Time::PreciseRealNow();
    // Moments are counted from one start, so that delays don't add up from frame to frame. For a
    // moment already past the wait is negative, and no frame runs.
    const auto waitFor = [&](double elapsed) { session.Wait(float(start + elapsed - Time::PreciseRealNow())); };
    for (int frame = 0; frame < frames; ++frame) {
        // Five frames over 2 s are taken at 0, 0.5, 1, 1.5 and 2. The max keeps a single frame
        // from dividing by zero.
        waitFor(double(seconds) * frame / std::max(frames - 1, 1));
        sheet.Paste(Screenshot().Resized(width, height), frame % columns * (width + FilmGap),
                    frame / columns * (height + FilmGap));
    }
    waitFor(seconds);
    return sheet;
}

double ResidentMegabytes() {
    // The second field counts resident pages: 25600 pages of 4096 bytes make 100 MB. An unreadable
    // file gives 0.
    const std::vector<std::string> pages = Split(Files::Read("/proc/self/statm").value_or("0 0"), ' ');
    return std::stod(pages.at(1)) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void PrintLine(const std::string& line) {
    fmt::print("{}\n", line);
    std::fflush(stdout);
}

void PrintStats(Session& session) {
    std::vector<float> times = session.TakeFrameTimes();
    // Counted before the 0 goes in, so that a stretch without frames reports 0 frames while the
    // mean and the indexing still have a value.
    const size_t frames = times.size();
    if (times.empty()) times.push_back(0);
    std::ranges::sort(times);
    PrintLine(fmt::format(
        R"({{"frames":{},"frame_ms":{{"mean":{:.3f},"p99":{:.3f},"max":{:.3f}}},"objects":{},"rss_mb":{:.1f}}})",
        frames, std::reduce(times.begin(), times.end(), 0.0) / double(times.size()), times[times.size() * 99 / 100],
        times.back(), Scenes::ObjectCount(), ResidentMegabytes()));
}

const Command shotCommand{"shot", [](Words& words) -> Action {
                              return [file = words.Text("a file name")](Session&) {
                                  Files::Write(file, Screenshot().ToPng());
                              };
                          }};

const Command filmCommand{"film", [](Words& words) -> Action {
                              const std::string file = words.Text("a file name");
                              const float seconds = words.Seconds();
                              // The fraction is cut off before the check, so 2.9 means 2 frames
                              // and 0.5 is refused.
                              const int frames = TruncateToInt(words.Number("a number of frames"));
                              if (frames < 1 || frames > MostFilmFrames)
                                  throw ScriptError(fmt::format("a film has 1 to {} frames", MostFilmFrames));
                              return
                                  [=](Session& session) { Files::Write(file, Film(session, seconds, frames).ToPng()); };
                          }};

// From here on it draws a frame every so many seconds, for the faults and the memory that only drawing brings.
const Command drawCommand{"draw", [](Words& words) -> Action {
                              // A time that rounds to 0 frames becomes 1, or the remainder below
                              // would divide by zero.
                              const int interval = std::max(1, RoundToInt(words.Seconds() / Time::FrameStep));
                              return [interval](Session& session) {
                                  Window::RequireGraphics();
                                  session.beforeFrame["draw"] = [interval] {
                                      if (Time::FrameCount() % interval != 0) return;
                                      World::Draw();
                                      Window::Present();
                                  };
                              };
                          }};

const Command dumpCommand{"dump", [](Words&) -> Action { return [](Session&) { PrintLine(DescribeScreen()); }; }};

const Command statsCommand{"stats", [](Words&) -> Action { return PrintStats; }};

}  // namespace
}  // namespace Brennik::Playtest
