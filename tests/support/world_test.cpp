/*
 * Sets up the global state that a test runs in and steps the world for it frame by frame. Log
 * entries are gathered while the test runs, and those marked as failures are reported only in the
 * destructor, so a test can take expected ones out before.
 */
#include "support/world_test.h"

#include "engine/device/host.h"
#include "engine/device/window.h"
#include "engine/scene/content.h"
#include "engine/scene/world.h"

namespace Brennik {

WorldTest::WorldTest() {
    Files::SetDataFolder(dataFolder.GetPath());
    Content::AddFolder(ProjectPath("tests/content"));
    Random::Seed(1);
    WallClock::Set(*WallClock::Parse("2026-01-15T10:00:00"));
    Screen::Resize(1280, 720);
    Log::Logged().Add(this, [this](const LogEntry& entry) {
        log += entry.text + '\n';
        if (entry.isFailure) failures.push_back(entry.text + (entry.origin.empty() ? "" : " in " + entry.origin));
    });
}

WorldTest::~WorldTest() {
    // The routines are stopped while the world that they may use is still there.
    routines.StopAll();
    World::Reset();
    Host::SetDevelopment(false);
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

Ref<Object> WorldTest::Spawn(std::string_view yaml) { return Instantiate(Template::FromNode(ParseYaml(yaml, "test"))); }

void WorldTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) World::Step();
}

void WorldTest::RunSeconds(float seconds) { RunFrames(RoundToInt(seconds / Time::FrameStep)); }

bool WorldTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    // The limit is real time, not game time, and the condition is tried first, so one that already
    // holds runs no frame.
    for (const double end = Time::PreciseRealNow() + seconds; !condition(); World::Step()) {
        if (Time::PreciseRealNow() >= end) return false;
    }
    return true;
}

bool WorldTest::HasLogged(std::string_view words) const { return log.find(words) != std::string::npos; }

Path ProjectPath(std::string_view path) { return Files::ProgramFolder().parent_path() / "project" / path; }

ProgramRun RunPlaytest(std::vector<std::string> options, std::string_view script) {
    options.insert(options.end(), {"--content", ProjectPath("tests/content"), "-"});
    return RunProgram("sponkler-playtest", options, script);
}

}  // namespace Brennik
