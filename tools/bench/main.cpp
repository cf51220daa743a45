/*
 * Runs the benchmarks of this program with a table as the reporter, unless the command line names
 * a format of its own. Returns 2 for unknown arguments and 1 when the table has errors.
 */
#include <benchmark/benchmark.h>

#include "bench/aim_table.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/host.h"

using namespace Brennik;

int main(int argc, char** argv) {
    const bool ownFormat =
        std::any_of(argv, argv + argc, [](std::string_view word) { return word.starts_with("--benchmark_format"); });
    // The ratios need their yardsticks in the same run, whatever the filter picks.
    std::vector<std::string> words(argv, argv + argc);
    for (std::string& word : words) {
        constexpr std::string_view option = "--benchmark_filter=";
        if (word.starts_with(option)) word = std::string(option) + WithYardsticks(word.substr(option.size()));
    }
    // These point into the strings of words, which must therefore stay alive and unchanged from
    // here on.
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    // Keeps the convention that argv[argc] is null; argc itself doesn't count it.
    arguments.push_back(nullptr);
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    const TemporaryFolder dataFolder;
    Files::SetDataFolder(dataFolder.GetPath());
    Log::SetEcho(LogEcho::Nothing);
    AimTable table;
    benchmark::RunSpecifiedBenchmarks(ownFormat ? nullptr : &table);
    benchmark::Shutdown();
    Host::Shutdown();
    return table.HasErrors() ? 1 : 0;
}
