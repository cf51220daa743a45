#pragma once

#include <benchmark/benchmark.h>

#include "bench/aims.h"

namespace Brennik {

/// Prints each figure beside its aim, as the benchmarks finish. A ratio waits for its yardstick, wherever in the run
/// that comes.
class AimTable : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    /// A benchmark broke. A missed aim is no error: it may be the machine's doing.
    bool HasErrors() const { return hasErrors; }

private:
    struct Row {
        const Aim* aim;
        std::string subject;
        Figures figures;
        std::string waitsFor;  // a yardstick that hasn't run yet, for this row or one before it
    };

    void Report(const Run& run);
    void Report(const Row& row);

    /// The first run of each benchmark, by its name without arguments.
    std::map<std::string, Figures> yardsticks;
    std::vector<Row> waiting;
    int met = 0;
    int missed = 0;
    bool hasErrors = false;
};

/// Yardsticks that the aims of the benchmarks picked by the filter need, and which the filter leaves out: a filter
/// that picks these too.
std::string WithYardsticks(const std::string& filter);

}  // namespace Brennik
