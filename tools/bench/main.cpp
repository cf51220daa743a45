#include <benchmark/benchmark.h>

#include "bench/aim_table.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/host.h"

using namespace Brennik;

int main(int argc, char** argv) {
    const bool ownFormat =
        std::any_of(argv, argv + argc, [](std::string_view word) { return word.starts_with("--benchmark_format"); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    const TemporaryFolder dataFolder;
    Files::SetDataFolder(dataFolder.GetPath());
    Log::SetEcho(false);
    AimTable table;
    benchmark::RunSpecifiedBenchmarks(ownFormat ? nullptr : &table);
    benchmark::Shutdown();
    Host::Shutdown();
    return table.HasErrors() ? 1 : 0;
}
