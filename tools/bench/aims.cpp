#include "bench/aims.h"

namespace Brennik {
namespace {

std::optional<double> TimesOurCube(const Figures& own, const Results& earlier) {
    const auto cube = earlier.find("SoftBodyCube343");
    if (cube == earlier.end()) return std::nullopt;
    return own.at("processor") / cube->second.at("processor");
}

std::optional<double> TimesOurCubePerParticle(const Figures& own, const Results& earlier) {
    const std::optional<double> times = TimesOurCube(own, earlier);
    if (!times) return std::nullopt;
    return *times * earlier.at("SoftBodyCube343").at("particles") / own.at("particles");
}

}  // namespace

bool Aim::IsMetBy(double value) const {
    if (bound == Under) return value < limit;
    if (bound == AtLeast) return value >= limit;
    return bound == None || value == limit;
}

const std::vector<Aim>& AllAims() {
    using enum Aim::Bound;
    static const std::vector<Aim> aims{
        {"IdleFrame", "A frame of 5,000 idle components and 1,000 routines", "processor", "us", Under, 100},
        {"IdleFrame", "  its allocations", "allocations", "", Exactly, 0},
        {"Instantiate50Objects", "Instantiating 50 objects", "processor", "us", Under, 50},
        {"HiddenScreens", "A frame of 5,000 hidden elements and a changing text", "processor", "us", Under, 100},

        {"SoftBodyCube343", "A step of a soft cube of 343 particles", "processor", "us", Under, 90},
        {"BulletSoftBodyCube343", "  the same in Bullet's soft bodies", "processor", "us"},
        {"BulletSoftBodyCube343", "  ours is faster by", "", "times", AtLeast, 2, TimesOurCube},
        {"SoftBodyCubeBySide", "  a particle's cost in a cube of side {}, against side 7", "", "times", Under, 1.5,
         TimesOurCubePerParticle},
        {"CharacterStep", "A step of a duellist ({})", "processor", "us", Under, 100},
        {"CharacterStep", "  its allocations", "allocations", "", Exactly, 0},
        {"FightFrame", "A frame of two fighting bots ({})", "processor", "us", Under, 500},

        {"Tournament", "A tournament, drawing apart: a fight's mean frame", "fight_mean", "ms", Under, 0.5},
        {"Tournament", "  99 % of the fights' frames", "fight_p99", "ms", Under, 2},
        {"Tournament", "  the longest frame between rounds", "between_max", "ms", Under, 50},
        {"ChangeArena", "The slowest arena to load: {}", "load", "ms", Under, 50},
        {"ChangeArena", "  the longest first picture, on the game's own thread", "first_picture", "ms", Under, 50},
        {"LoadScene", "Loading the scene {}", "processor", "ms", Under, 300},
        {"Boot", "The longest frame from launch to the main menu", "longest", "ms", Under, 300},
        {"Memory", "Memory after the tutorial, the menu and a duel, all drawn", "megabytes", "MB", Under, 300},

        {"DrawDuel", "Drawing a duel: {}", "clock", "ms", Under, 33},
        {"DrawMenu", "Drawing the menu: {}", "clock", "ms", Under, 33},
        {"DrawQuality", "Drawing a duel at the quality {}", "clock", "ms"},

        {"RatingQuery", "99 % of rating queries among {} players", "p99_ms", "ms", Under, 5},
        {"QueriesFrom32Clients", "Requests served to 32 clients", "requests", "a second", AtLeast, 5000},
        {"BakeFigure", "Baking the figure {}", "processor", "ms", Under, 500},
    };
    return aims;
}

}  // namespace Brennik
