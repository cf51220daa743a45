#include "bench/aim_table.h"

#include <cstdlib>

#include <fmt/core.h>

namespace Brennik {
namespace {

void PrintRow(std::string_view what, std::string_view measured, std::string_view aim, std::string_view remark) {
    fmt::print("{:<58} {:>14}   {:<23} {}\n", what, measured, aim, remark);
    std::fflush(stdout);
}

/// With about three digits.
std::string Amount(double value, std::string_view unit) {
    const int decimals = value >= 100 || value == int(value) ? 0 : value >= 10 ? 1 : 2;
    return fmt::format("{:.{}f}{}{}", value, decimals, unit.empty() ? "" : " ", unit);
}

std::string Describe(const Aim& aim) {
    if (aim.bound == Aim::None) return "";
    const char* words = aim.bound == Aim::Under ? "under " : aim.bound == Aim::AtLeast ? "at least " : "";
    return fmt::format("{}{} {}", words, aim.limit, aim.unit);
}

}  // namespace

bool AimTable::ReportContext(const Context& context) {
    double load = 0;
    getloadavg(&load, 1);
    fmt::print(
        "{} cores, load {:.1f}. Drawing is at 1280x720 and Medium quality (shadows) unless said otherwise.\n"
        "It and the server are timed by the clock and need idle cores; the rest is processor time.\n\n",
        context.cpu_info.num_cpus, load);
    PrintRow("", "measured", "aim", "");
    return true;
}

void AimTable::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration) Report(run);
    }
}

void AimTable::Finalize() { fmt::print("\n{} of {} aims are met.\n", met, met + missed); }

void AimTable::Report(const Run& run) {
    if (run.error_occurred) {
        hasErrors = true;
        return PrintRow(run.benchmark_name(), "", "", "FAILED: " + run.error_message);
    }
    const std::string& path = run.run_name.function_name;
    const std::string name = path.substr(0, path.find('/'));
    const std::string arguments = name == path ? run.run_name.args : path.substr(name.size() + 1);

    Figures& figures = results[name];
    figures = {{"processor", run.GetAdjustedCPUTime()}, {"clock", run.GetAdjustedRealTime()}};
    for (const auto& [key, counter] : run.counters) figures[key] = counter.value;

    bool isListed = false;
    for (const Aim& aim : AllAims()) {
        if (aim.benchmark != name) continue;
        isListed = true;
        Report(aim, run.report_label.empty() ? arguments : run.report_label, figures);
    }
    if (!isListed) PrintRow(path, Amount(figures["processor"], GetTimeUnitString(run.time_unit)), "", "");
}

void AimTable::Report(const Aim& aim, const std::string& subject, const Figures& figures) {
    const std::optional<double> value = aim.derive ? aim.derive(figures, results) : figures.at(aim.figure);
    if (!value) return;
    std::string remark;
    if (aim.bound != Aim::None) {
        ++(aim.IsMetBy(*value) ? met : missed);
        remark = aim.IsMetBy(*value) ? "met" : "MISSED";
    }
    if (aim.figure == "clock") {
        remark = fmt::format("{:<7}({} over all cores)", remark, Amount(figures.at("processor"), aim.unit));
    }
    PrintRow(fmt::format(fmt::runtime(aim.what), subject), Amount(*value, aim.unit), Describe(aim), remark);
}

}  // namespace Brennik
