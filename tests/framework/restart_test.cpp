/*
 * Runs the program twice over one data folder, so the count stored during the first run has to
 * turn up in the log of the second as visit 2.
 */
#include "support/world_test.h"

namespace Brennik {

namespace {

TEST(Restart, ASceneReadsWhatItsMachineStoredInTheRunBefore) {
    const TemporaryFolder data;
    for (const int visit : {1, 2}) {
        const std::string script = fmt::format(R"(
wait 1.5
expect state VisitCountingState
until state VisitCountedState within 1
expect log "Porch has had visit {}")",
                                               visit);
        const ProgramRun run = RunPlaytest({"--scene", "Visits", "--data-dir", data.GetPath()}, script);
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
}

}  // namespace

}  // namespace Brennik
