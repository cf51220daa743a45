/*
 * Holds the table of performance aims and the arithmetic that judges a measured figure. Times come
 * in seconds under "processor" and "clock", while other counters are already in the unit that
 * their aim names. Shown converts a figure for printing, Ratio brings both sides to like units
 * before it divides them, and IsMetBy compares the outcome with the bound.
 */
#include "bench/aims.h"

namespace Brennik {
namespace {

bool IsTime(const std::string& figure) { return figure == "processor" || figure == "clock"; }

/// A second in that unit; 1 for what isn't a time.
double Second(const std::string& unit) { return unit == "us" ? 1e6 : unit == "ms" ? 1e3 : 1; }

/// In seconds where it is a time. A yardstick's counter is in the unit of the figure that it measures.
double Plain(const Figures& figures, const std::string& figure, const std::string& unit) {
    // A time is in seconds already, a counter in its aim's unit: a fight_mean of 3.5 ms becomes
    // 0.0035, and over a Bullet step of 0.005 s that is 0.7. A figure that the run lacks makes
    // at() throw.
    const double value = figures.at(figure);
    return IsTime(figure) ? value : value / Second(unit);
}

// Brings the ratio of times down to one particle: a cube of 1000 that takes 3.5 times as long as
// the one of 343 gives 3.5 * 0.343 = 1.2. Both benchmarks must report a "particles" counter.
double PerParticle(const Figures& own, const Figures& cube) { return cube.at("particles") / own.at("particles"); }

}  // namespace

// Under excludes the limit itself, AtLeast includes it. Without a bound any value passes; what
// remains is Exactly, which compares without tolerance and so suits counts such as 0 allocations.
bool Aim::IsMetBy(double value) const {
    if (bound == Under) return value < limit;
    if (bound == AtLeast) return value >= limit;
    return bound == None || value == limit;
}

// A time of 0.0015 s is shown as 1500 in "us"; a counter passes unchanged.
double Aim::Shown(const Figures& own) const { return IsTime(figure) ? own.at(figure) * Second(unit) : own.at(figure); }

double Aim::Ratio(const Figures& own, const Figures& yardstickFigures) const {
    // The yardstick's figure is read in this aim's unit, so if it is a counter it must be kept in
    // that unit too.
    const double ratio = Plain(own, figure, unit) / Plain(yardstickFigures, yardstickFigure, unit);
    return per ? ratio * per(own, yardstickFigures) : ratio;
}

// The bounds of the ratios were the times that the game aimed at on a machine of 15 cores at 2026's end, over the
// yardsticks' times there; README.md quotes them.
const std::vector<Aim>& AllAims() {
    using enum Aim::Bound;
    // These names must match those that the benchmarks report, since yardsticks are looked up by
    // them.
    constexpr const char* cube = "SoftBodyCube343";
    constexpr const char* bullet = "BulletSoftBodyCube343";
    constexpr const char* reference = "DrawReference";
    // Built once and kept until the program ends, so that pointers to aims, such as those in
    // queued rows, stay valid. Entries are filled by position in the order of Aim's fields, and
    // the aims of one benchmark are printed in the order they have here.
    static const std::vector<Aim> aims{
        {"SoftBodyCube343", "A step of a soft cube of 343 particles", "processor", "us"},
        {"BulletSoftBodyCube343", "  the same in Bullet's soft bodies", "processor", "us"},
        {"BulletSoftBodyCube343", "  ours is faster by", "processor", "us", AtLeast, 2, cube, "times"},
        {"SoftBodyCubeBySide", "  a particle's cost in a cube of side {}, against side 7", "processor", "us", Under,
         1.5, cube, "times", "processor", PerParticle},

        {"IdleFrame", "A frame of 5,000 idle components and 1,000 routines", "processor", "us", Under, 0.14, bullet,
         "Bullet steps"},
        {"IdleFrame", "  its allocations", "allocations", "", Exactly, 0},
        {"Instantiate50Objects", "Instantiating 50 objects", "processor", "us", Under, 0.07, bullet, "Bullet steps"},
        {"HiddenScreens", "A frame of 5,000 hidden elements and a changing text", "processor", "us", Under, 0.14,
         bullet, "Bullet steps"},

        {"CharacterStep", "A step of a duellist ({})", "processor", "us", Under, 1.2, cube, "cube steps"},
        {"CharacterStep", "  its allocations", "allocations", "", Exactly, 0},
        {"FightFrame", "A frame of two fighting bots ({})", "clock", "us", Under, 1.5, cube, "cube steps"},

        {"Tournament", "A tournament, drawing apart: a fight's mean frame", "fight_mean", "ms", Under, 0.7, bullet,
         "Bullet steps"},
        {"Tournament", "  99 % of the fights' frames", "fight_p99", "ms", Under, 2.7, bullet, "Bullet steps"},
        {"Tournament", "  the longest frame between rounds", "between_max", "ms", Under, 68, bullet, "Bullet steps"},
        {"ChangeArena", "The slowest arena to load: {}", "load", "ms", Under, 50},
        {"ChangeArena", "  the longest first picture, on the game's own thread", "first_picture", "ms", Under, 50},
        {"LoadScene", "Loading the scene {}", "processor", "ms", Under, 300},
        {"Boot", "The longest frame from launch to the main menu", "longest", "ms", Under, 300},
        {"Memory", "Memory after the tutorial, the menu and a duel, all drawn", "megabytes", "MB", Under, 300},

        {"DrawReference", "Drawing the reference scene, the yardstick of those below", "clock", "ms"},
        {"DrawDuel", "Drawing a duel: {}", "clock", "ms", Under, 1.2, reference, "references", "clock"},
        {"DrawMenu", "Drawing the menu: {}", "clock", "ms", Under, 1.2, reference, "references", "clock"},
        {"DrawQuality", "Drawing a duel at the quality {}", "clock", "ms", None, 0, reference, "references", "clock"},

        {"TrivialQuery", "99 % of trivial answers, the yardstick of those below", "p99_ms", "ms"},
        {"RatingQuery", "99 % of rating queries among {} players", "p99_ms", "ms", Under, 50, "TrivialQuery",
         "trivial answers", "p99_ms"},
        {"TrivialQueriesFrom32Clients", "Trivial answers served to 32 clients", "requests", "a second"},
        {"QueriesFrom32Clients", "Requests served to 32 clients", "requests", "a second", AtLeast, 0.23,
         "TrivialQueriesFrom32Clients", "of the trivial ones", "requests"},
        {"BakeFigure", "Baking the figure {}", "processor", "ms", Under, 680, bullet, "Bullet steps"},
    };
    return aims;
}

}  // namespace Brennik
