#pragma once

#include <benchmark/benchmark.h>

#include "bench/aims.h"

namespace Brennik {

/// Prints each figure beside its aim, as the benchmarks finish.
class AimTable : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    /// A benchmark broke. A missed aim is no error: it may be the machine's doing.
    bool HasErrors() const { return hasErrors; }

private:
    void Report(const Run& run);
    void Report(const Aim& aim, const std::string& subject, const Figures& figures);

    Results results;
    int met = 0;
    int missed = 0;
    bool hasErrors = false;
};

}  // namespace Brennik
