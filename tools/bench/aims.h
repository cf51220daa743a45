#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Brennik {

/// What one benchmark measured: its counters, and "processor" and "clock" for the time of an iteration.
using Figures = std::map<std::string, double>;
/// By the benchmark's name.
using Results = std::map<std::string, Figures>;

/// One line of the report: a figure of a benchmark, and the bound that it should keep.
struct Aim {
    enum Bound { None, Under, AtLeast, Exactly };

    std::string benchmark;  // without its arguments
    std::string what;       // "{}" stands for the run's label, or else for its arguments
    std::string figure;
    std::string unit;
    Bound bound = None;
    double limit = 0;
    /// In place of `figure`, for what compares benchmarks. It gives none when the other one wasn't run.
    std::function<std::optional<double>(const Figures& own, const Results& earlier)> derive = {};

    bool IsMetBy(double value) const;
};

const std::vector<Aim>& AllAims();

}  // namespace Brennik
