/*
 * Prints benchmark results as a table against their aims, and widens a filter so that the
 * yardsticks run too. Each iteration run becomes a set of figures with its times in seconds, is
 * kept as a possible yardstick and is matched with its aims by name. Rows whose yardstick is still
 * to come go into a queue, which is drained as that benchmark reports or, at the latest, in
 * Finalize. The counts of met and missed aims grow as rows are printed and feed the closing line.
 */
#include "bench/aim_table.h"

#include <cstdlib>
#include <regex>
#include <set>

#include <fmt/core.h>
#include <fmt/ranges.h>

namespace Brennik {
namespace {

void PrintRow(std::string_view what, std::string_view measured, std::string_view aim, std::string_view remark) {
    fmt::print("{:<58} {:>18}   {:<28} {}\n", what, measured, aim, remark);
    // Benchmarks can take long, so each row is pushed out at once even when the output goes to a
    // pipe.
    std::fflush(stdout);
}

/// With about three digits.
std::string Amount(double value, std::string_view unit) {
    // 123.4 becomes 123, 12.34 becomes 12.3 and 1.234 becomes 1.23; whole numbers get no decimals.
    const int decimals = value >= 100 || value == int(value) ? 0 : value >= 10 ? 1 : 2;
    return fmt::format("{:.{}f}{}{}", value, decimals, unit.empty() ? "" : " ", unit);
}

std::string Describe(const Aim& aim) {
    if (aim.bound == Aim::None) return "";
    const char* words = aim.bound == Aim::Under ? "under " : aim.bound == Aim::AtLeast ? "at least " : "";
    return fmt::format("{}{} {}", words, aim.limit, aim.IsRatio() ? aim.ratioUnit : aim.unit);
}

}  // namespace

bool AimTable::ReportContext(const Context& context) {
    double load = 0;
    getloadavg(&load, 1);
    fmt::print(
        "{} cores, load {:.1f}. Drawing is at 1280x720 and Medium quality (shadows) unless said otherwise.\n"
        "It, the fight frame and the server are timed by the clock and need idle cores; the rest is processor time.\n"
        "A timed aim bounds the figure over a yardstick's of the same run; the plain figure follows the verdict.\n\n",
        context.cpu_info.num_cpus, load);
    PrintRow("", "measured", "aim", "");
    return true;
}

void AimTable::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Repeated benchmarks also yield aggregates such as means, which are no runs of their own.
        if (run.run_type == Run::RT_Iteration) Report(run);
    }
}

void AimTable::Finalize() {
    // What still waits has a yardstick that gave no figures, or stands behind such a row.
    for (const Row& row : std::exchange(waiting, {})) Report(row);
    fmt::print("\n{} of {} aims are met.\n", met, met + missed);
}

void AimTable::Report(const Run& run) {
    // A failed run returns before it is noted as a yardstick, so it releases no waiting rows.
    if (run.error_occurred) {
        hasErrors = true;
        return PrintRow(run.benchmark_name(), "", "", "FAILED: " + run.error_message);
    }
    const std::string& path = run.run_name.function_name;
    // Arguments may be part of the name or stand apart from it: "LoadScene/Cave" is split into
    // "LoadScene" and "Cave".
    const std::string name = path.substr(0, path.find('/'));
    const std::string arguments = name == path ? run.run_name.args : path.substr(name.size() + 1);

    // The library gives times in the run's own unit: 1500 us / 1e6 = 0.0015 s.
    const double second = benchmark::GetTimeUnitMultiplier(run.time_unit);
    Figures figures{{"processor", run.GetAdjustedCPUTime() / second}, {"clock", run.GetAdjustedRealTime() / second}};
    for (const auto& [key, counter] : run.counters) figures[key] = counter.value;
    // Keeps the figures of the first run; later ones with other arguments change nothing.
    yardsticks.try_emplace(name, figures);

    // The rows of a run keep their order: once one waits for its yardstick, those after it wait with it.
    bool isListed = false;
    std::string waitsFor;
    for (const Aim& aim : AllAims()) {
        if (aim.benchmark != name) continue;
        isListed = true;
        if (waitsFor.empty() && aim.IsRatio() && !yardsticks.contains(aim.yardstick)) waitsFor = aim.yardstick;
        const Row row{&aim, run.report_label.empty() ? arguments : run.report_label, figures, waitsFor};
        if (waitsFor.empty()) {
            Report(row);
        } else {
            waiting.push_back(row);
        }
    }
    if (!isListed) PrintRow(path, Amount(figures["processor"] * 1e6, "us"), "", "");

    // This comes after the loop above, so the run's own rows stand ahead of those that it
    // releases.
    std::erase_if(waiting, [&](const Row& row) {
        if (row.waitsFor != name) return false;
        Report(row);
        return true;
    });
}

void AimTable::Report(const Row& row) {
    const Aim& aim = *row.aim;
    const std::string what = fmt::format(fmt::runtime(aim.what), row.subject);
    const double shown = aim.Shown(row.figures);
    // Such a row counts neither as met nor as missed.
    if (aim.IsRatio() && !yardsticks.contains(aim.yardstick)) {
        return PrintRow(what, "", Describe(aim),
                        fmt::format("{} did not run: {}", aim.yardstick, Amount(shown, aim.unit)));
    }
    const double value = aim.IsRatio() ? aim.Ratio(row.figures, yardsticks.at(aim.yardstick)) : shown;
    std::string remark;
    if (aim.bound != Aim::None) {
        ++(aim.IsMetBy(value) ? met : missed);
        remark = aim.IsMetBy(value) ? "met" : "MISSED";
    }
    if (aim.IsRatio()) remark = fmt::format("{:<7}{} ", remark, Amount(shown, aim.unit));
    // Aims on the clock must be in us or ms, as each unit but us is taken for ms here.
    if (aim.figure == "clock") {
        const double second = aim.unit == "us" ? 1e6 : 1e3;
        const auto thread = row.figures.find("game thread");
        const std::string ownShare =
            thread == row.figures.end()
                ? ""
                : fmt::format(", {} of it on the game's thread", Amount(thread->second * second, aim.unit));
        remark = fmt::format("{:<7}({} over all cores{})", remark,
                             Amount(row.figures.at("processor") * second, aim.unit), ownShare);
    }
    PrintRow(what, aim.IsRatio() ? Amount(value, aim.ratioUnit) : Amount(shown, aim.unit), Describe(aim), remark);
}

std::string WithYardsticks(const std::string& filter) {
    if (filter.empty() || filter.starts_with('-') || filter == "." || filter == "all") return filter;
    std::optional<std::regex> picks;
    try {
        picks.emplace(filter);
    } catch (const std::regex_error&) {
        return filter;  // the benchmark library says what is wrong with it
    }
    // A benchmark is picked when the filter matches its name, or names it along with its arguments.
    const auto isPicked = [&](const std::string& name) {
        return filter.find(name) != std::string::npos || std::regex_search(name, *picks);
    };
    std::set<std::string> needed;
    for (const Aim& aim : AllAims()) {
        if (aim.IsRatio() && isPicked(aim.benchmark) && !isPicked(aim.yardstick)) needed.insert(aim.yardstick);
    }
    if (needed.empty()) return filter;
    // "CharacterStep" becomes "(CharacterStep)|^(SoftBodyCube343)(/|$)". The leading anchor keeps
    // BulletSoftBodyCube343 from being picked along with it.
    return fmt::format("({})|^({})(/|$)", filter, fmt::join(needed, "|"));
}

}  // namespace Brennik
