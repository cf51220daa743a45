#include <benchmark/benchmark.h>

#include "engine/core/files.h"
#include "engine/device/host.h"

using namespace Brennik;

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    const TemporaryFolder dataFolder;
    Files::SetDataFolder(dataFolder.GetPath());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Host::Shutdown();
}
