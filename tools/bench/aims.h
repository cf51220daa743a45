#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Brennik {

/// What one benchmark measured: its counters, and "processor" and "clock" for the time of an iteration, in seconds.
using Figures = std::map<std::string, double>;

/// One line of the report: a figure of a benchmark, and the bound that it should keep.
///
/// A time holds on one machine only, so a timed aim bounds a ratio: the figure over that of a yardstick that ran in
/// the same run. The plain figure stays printed beside it.
struct Aim {
    enum Bound { None, Under, AtLeast, Exactly };

    std::string benchmark;  // without its arguments
    std::string what;       // "{}" stands for the run's label, or else for its arguments
    std::string figure;
    std::string unit;  // of the figure as printed; a counter is in it already
    Bound bound = None;
    double limit = 0;  // of the ratio, where there is a yardstick
    std::string yardstick = {};
    std::string ratioUnit = {};
    std::string yardstickFigure = "processor";
    /// Multiplies the ratio, for what compares more than the figures.
    std::function<double(const Figures& own, const Figures& yardstick)> per = {};

    bool IsMetBy(double value) const;
    bool IsRatio() const { return !yardstick.empty(); }
    /// The figure as printed.
    double Shown(const Figures& own) const;
    /// The figure over the yardstick's, in like units.
    double Ratio(const Figures& own, const Figures& yardstickFigures) const;
};

const std::vector<Aim>& AllAims();

}  // namespace Brennik
